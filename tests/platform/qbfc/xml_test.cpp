/*
 * Exercises the XML layer. Parse builds a Document whose prolog holds the processing instructions
 * before the root, and whose root is a tree of Elements with attributes, joined text and children.
 * On malformed input, or when Limits are exceeded, Parse throws ParseError with a reason, line and
 * column. Write turns elements or documents back into text with escaping and optional indentation,
 * and its output parses back to the same values. The UTF-8 helpers count characters and report the
 * offset of the first invalid sequence.
 */
#include "platform/qbfc/xml.h"

#include <gtest/gtest.h>

namespace bp::qbfc::xml {
namespace {

TEST(Xml, ParsesPrologElementsAttributesEntitiesAndCdata) {
  Document d = Parse(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?qbxml version=\"13.0\"?>\n"
      "<!-- note --><QBXML><Rs statusCode='0' statusMessage=\"A &amp; B\">"
      "<Name>Smith &lt;&#x263A;&#65;&gt;</Name><!-- c --><Memo><![CDATA[a<b&c]]></Memo>"
      "<Empty/><Multi>one\r\ntwo</Multi></Rs></QBXML>\n<!-- tail -->");
  // Both instructions before the root count as prolog; comments before and after the root are
  // skipped.
  ASSERT_EQ(d.prolog.size(), 2u);
  EXPECT_EQ(PseudoAttribute(d.Instruction("qbxml")->data, "version"), "13.0");
  EXPECT_EQ(PseudoAttribute(d.Instruction("xml")->data, "encoding"), "utf-8");
  EXPECT_EQ(PseudoAttribute(d.Instruction("xml")->data, "standalone"), std::nullopt);
  const Element* rs = d.root.Find("Rs");
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(*rs->Attr("statusCode"), "0");
  // Entity references in attribute values are replaced by their characters.
  EXPECT_EQ(*rs->Attr("statusMessage"), "A & B");
  EXPECT_EQ(rs->Attr("missing"), nullptr);
  // Hex and decimal character references in element text are expanded to UTF-8 bytes.
  EXPECT_EQ(rs->ChildText("Name"), "Smith <\xE2\x98\xBA" "A>");
  EXPECT_EQ(rs->ChildText("Memo"), "a<b&c");
  // A CR LF line end in text is normalised to LF.
  EXPECT_EQ(rs->ChildText("Multi"), "one\ntwo");
  // A missing child gives an empty string rather than failing.
  EXPECT_EQ(rs->ChildText("Absent"), "");
  ASSERT_NE(rs->Find("Empty"), nullptr);
  EXPECT_TRUE(rs->Find("Empty")->children.empty());
  // Comments are not kept as children: Name, Memo, Empty and Multi make four.
  EXPECT_EQ(rs->children.size(), 4u);
}

TEST(Xml, RejectsMalformedInputWithPosition) {
  struct Case {
    const char* text;
    const char* reason;  // part of the message
    // Positions are 1-based; in <a><b></a> the mismatched closing tag starts at column 7.
    std::size_t line, column;
  } cases[] = {
      {"<a><b></a>", "does not match", 1, 7},
      {"<a>\n  <b>", "is not closed", 2, 3},
      {"<a x='1' x='2'/>", "duplicate attribute", 1, 10},
      {"<a>&bogus;</a>", "unknown entity", 1, 4},
      {"<a>&#0;</a>", "does not allow", 1, 4},
      {"<a>&#x110000;</a>", "out of range", 1, 4},
      {"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", "DOCTYPE", 1, 1},
      {"<a>\x01</a>", "control character", 1, 4},
      {"<a>\xC3\x28</a>", "invalid UTF-8", 1, 4},
      {"<a>\xED\xA0\x80</a>", "invalid UTF-8", 1, 4},  // surrogate
      {"<a>\xC0\xAF</a>", "invalid UTF-8", 1, 4},      // overlong
      {"<a/><b/>", "after the root", 1, 5},
      {"", "no root element", 1, 1},
      {"<a b=c/>", "quoted attribute", 1, 6},
      {"<a>x]]>y</a>", "']]>'", 1, 5},
      {"<?xml version='1.0' encoding='windows-1252'?><a/>", "unsupported encoding", 1, 46},
      {"<\xC3\xA9t\xC3\xA9><x></y></\xC3\xA9t\xC3\xA9>", "does not match", 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      ADD_FAILURE() << "parsed";
    } catch (const ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_EQ(e.Line(), c.line);
      // Columns count characters, not bytes, as the last case with multi-byte names shows.
      EXPECT_EQ(e.Column(), c.column);
    }
  }
}

TEST(Xml, KeepsTextAroundChildrenAndNormalisesAttributeWhitespace) {
  Document d = Parse("<a x=\"1\t2\r\n3&#10;4\">one <b> </b>two<?skip me?><![CDATA[ three]]></a>");
  // Tab and CR LF in an attribute become spaces, while the &#10; reference survives as a newline.
  EXPECT_EQ(*d.root.Attr("x"), "1 2 3\n4");
  // The root's text joins its pieces on both sides of the child; the instruction inside the root
  // is dropped, and CDATA adds its content.
  EXPECT_EQ(d.root.text, "one two three");
  ASSERT_EQ(d.root.children.size(), 1u);
  EXPECT_EQ(d.root.children[0].text, " ");  // whitespace-only text is text
  EXPECT_TRUE(d.prolog.empty());
  Document tail = Parse("<?qbxml version=\"13.0\"?><r/><?after x?>");
  ASSERT_EQ(tail.prolog.size(), 1u);  // instructions after the root are not prolog
  EXPECT_EQ(tail.prolog[0].data, "version=\"13.0\"");
}

TEST(Xml, RejectsWhatTheLibraryWouldTake) {
  Limits two;
  // Limits starts from the parser's defaults; only the attribute count is lowered here.
  two.max_attributes = 2;
  struct Case {
    const char* text;
    const char* reason;
    Limits limits;
  } cases[] = {
      {"<a x='1' y='2' z='3'/>", "too many attributes", two},
      {"<a x='1'y='2'/>", "expected a space", {}},
      {"<a><!ELEMENT b ANY></a>", "declarations are not accepted", {}},
      {"<a><!-- open</a>", "unterminated comment", {}},
      {"<a><![CDATA[x</a>", "unterminated CDATA", {}},
      {"<a>&amp</a>", "unterminated entity", {}},
      {"<a x='&bogus;'/>", "unknown entity", {}},
      {"<a>text", "is not closed", {}},
      {"text<a/>", "expected the root element", {}},
      {"<a/>text", "after the root", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text, c.limits);
      ADD_FAILURE() << "parsed";
    } catch (const ParseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(Xml, EnforcesDepthAndSizeLimits) {
  std::string deep;
  // Twenty nested elements pass with max_depth 20 and fail with 19, so the root counts as depth 1.
  for (int i = 0; i < 20; ++i) deep += "<a>";
  for (int i = 0; i < 20; ++i) deep += "</a>";
  Limits limits;
  limits.max_depth = 20;
  EXPECT_NO_THROW(Parse(deep, limits));
  limits.max_depth = 19;
  EXPECT_THROW(Parse(deep, limits), ParseError);
  limits = Limits{};
  limits.max_bytes = 10;
  // max_bytes bounds the whole input: this document is 3 + 10 + 4 = 17 bytes, more than 10.
  EXPECT_THROW(Parse("<a>0123456789</a>", limits), ParseError);
  // Deep nesting beyond the default limit fails cleanly instead of
  // exhausting the stack.
  std::string very_deep;
  for (int i = 0; i < 100000; ++i) very_deep += "<a>";
  EXPECT_THROW(Parse(very_deep), ParseError);
}

TEST(Xml, WriteEscapesAndRoundTrips) {
  Element root{"Root", {}, "", {}};
  // The attribute holds every character that attribute escaping must handle: quotes, angle
  // brackets, ampersand, tab and newline.
  root.SetAttr("q", "a\"b'c<d>&\te\nf");
  root.Add("Text", "x & y < z > w\r\nline");
  root.Add("Empty");
  Element& inner = root.Add("Inner");
  inner.Add("Deep", "\xC3\xA9t\xC3\xA9");
  std::string out;
  // An indent of -1 writes the elements with no line breaks between them.
  Write(out, root, WriteOptions{-1, "\n"});
  EXPECT_EQ(out,
            "<Root q=\"a&quot;b&apos;c&lt;d&gt;&amp;&#9;e&#10;f\"><Text>x &amp; y &lt; z &gt; "
            "w&#13;\nline</Text><Empty/><Inner><Deep>\xC3\xA9t\xC3\xA9</Deep></Inner></Root>");
  Document back = Parse(out);
  EXPECT_EQ(*back.root.Attr("q"), "a\"b'c<d>&\te\nf");
  EXPECT_EQ(back.root.ChildText("Text"), "x & y < z > w\r\nline");
  EXPECT_EQ(back.root.Find("Inner")->ChildText("Deep"), "\xC3\xA9t\xC3\xA9");

  Document doc;
  doc.prolog.push_back({"qbxml", "version=\"13.0\""});
  doc.root = Element{"A", {}, "", {}};
  doc.root.Add("B", "1");
  // With indent 2 each level adds two spaces, the prolog instruction comes before the root, and
  // the output ends with the newline string.
  EXPECT_EQ(Write(doc, WriteOptions{2, "\n"}), "<?qbxml version=\"13.0\"?>\n<A>\n  <B>1</B>\n</A>\n");
}

TEST(Xml, Utf8Helpers) {
  EXPECT_EQ(CharCount("abc"), 3u);
  // CharCount counts code points, so each multi-byte sequence counts once.
  EXPECT_EQ(CharCount("\xC3\xA9t\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
  std::size_t bad = 0;
  EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));
  EXPECT_FALSE(IsValidUtf8("ok\xF4\x90\x80\x80", &bad));  // above U+10FFFF
  // The out parameter gets the byte offset where the bad sequence starts, here 2, right after
  // "ok".
  EXPECT_EQ(bad, 2u);
  EXPECT_FALSE(IsValidUtf8("\xE2\x82", &bad));  // truncated
  // A sequence cut short at the end is reported at the offset where it begins.
  EXPECT_EQ(bad, 0u);
}

}  // namespace
}  // namespace bp::qbfc::xml
