#!/usr/bin/env python3
"""Generates src/platform/qbfc/schema_table.cpp from the host's qbXML element
listing (qbxmlops130.xml), for the messages listed in MESSAGES below.

Run by hand when the list grows:
    tools/qbschema/gen_schema.py ../shared/qbxml/qbxmlops130.xml \
        src/platform/qbfc/schema_table.cpp
It also writes request_types.inc next to the table (the list of request
types the request sets offer as Append...Rq methods).

Only facts are taken: element names, order, value types, optionality,
repetition, OR groups, the version that added an element, the editions that
lack it, maximum lengths, enumerated values and attribute names.
"""
import os
import re
import sys

# Requests the program builds (the generator adds the matching responses).
MESSAGES = """
HostQuery CompanyQuery PreferencesQuery DataExtDefQuery
AccountAdd AccountMod AccountQuery
CustomerAdd CustomerMod CustomerQuery
VendorAdd VendorMod VendorQuery
EmployeeAdd EmployeeMod EmployeeQuery
ClassAdd ClassMod ClassQuery
StandardTermsAdd StandardTermsQuery TermsQuery
PaymentMethodAdd PaymentMethodQuery
ShipMethodAdd ShipMethodQuery
CustomerMsgAdd
PriceLevelAdd PriceLevelMod PriceLevelQuery
SalesRepAdd SalesRepQuery CustomerTypeAdd CustomerTypeQuery CurrencyQuery EntityQuery
VendorTypeAdd VendorTypeQuery JobTypeAdd JobTypeQuery OtherNameAdd OtherNameQuery
TemplateQuery
ItemQuery ItemSalesTaxQuery
ItemServiceAdd ItemServiceMod ItemInventoryAdd ItemInventoryMod
ItemInventoryAssemblyAdd ItemInventoryAssemblyMod
ItemNonInventoryAdd ItemNonInventoryMod ItemOtherChargeAdd ItemOtherChargeMod
ItemFixedAssetAdd ItemFixedAssetMod
ItemSubtotalAdd ItemSubtotalMod ItemDiscountAdd ItemDiscountMod
ItemPaymentAdd ItemPaymentMod ItemSalesTaxAdd ItemSalesTaxMod
ItemSalesTaxGroupAdd ItemSalesTaxGroupMod ItemGroupAdd ItemGroupMod
ListDel ListDisplayMod TxnDel TxnDisplayMod ClearedStatusMod
DataExtAdd DataExtMod DataExtDel
InvoiceAdd EstimateAdd SalesOrderAdd SalesReceiptAdd CreditMemoAdd BillAdd
VendorCreditAdd ItemReceiptAdd CheckAdd DepositAdd PurchaseOrderAdd
CreditCardChargeAdd JournalEntryAdd ReceivePaymentAdd BillPaymentCheckAdd
BillPaymentCreditCardAdd InventoryAdjustmentAdd TimeTrackingAdd
InvoiceQuery BillQuery VendorCreditQuery PurchaseOrderQuery CreditMemoQuery
BillPaymentCheckQuery EstimateQuery SalesReceiptQuery SalesOrderQuery
JournalEntryQuery CheckQuery ReceivePaymentToDepositQuery
GeneralDetailReportQuery
""".split()

EDITIONS = ["QBD", "QBCA", "QBUK", "QBAU", "QBOE"]
TYPES = {
    "STRTYPE": "kStr", "IDTYPE": "kId", "AMTTYPE": "kAmt", "PRICETYPE": "kPrice",
    "QUANTYPE": "kQuan", "PERCENTTYPE": "kPercent", "DATETYPE": "kDate",
    "DATETIMETYPE": "kDateTime", "TIMEINTERVALTYPE": "kTimeInterval",
    "BOOLTYPE": "kBool", "INTTYPE": "kInt", "FLOATTYPE": "kFloat",
    "ENUMTYPE": "kEnum", "GUIDTYPE": "kGuid",
}
# Attributes also use identifiers of requests and macros: text.
ATTR_TYPES = dict(TYPES, UUIDTYPE="kStr", MACROTYPE="kStr")
OPTIONAL, REPEAT = 1, 2

RE_COMMENT = re.compile(r"^\s*<!--(.*)-->\s*$")
RE_LEAF = re.compile(r"^\s*<(\w+)((?:\s+\w+\s*=\s*\"[^\"]*\")*)\s*>([A-Z]+)</\1>\s*(?:<!--(.*)-->)?\s*$")
RE_OPEN = re.compile(r"^\s*<(\w+)((?:\s+\w+\s*=\s*\"[^\"]*\")*)\s*>\s*(?:<!--(.*)-->)?\s*$")
RE_CLOSE = re.compile(r"^\s*</(\w+)>\s*$")
RE_EMPTY = re.compile(r"^\s*<(\w+)((?:\s+\w+\s*=\s*\"[^\"]*\")*)\s*/>\s*(?:<!--(.*)-->)?\s*$")
RE_ATTR = re.compile(r"(\w+)\s*=\s*\"([A-Z]+)\"")
RE_ENUM = re.compile(r"^\s*(\w+) may have one of the following values: (.*?)\s*$")


def version_of(text):
    major, minor = text.split(".")
    return int(major) * 10 + int(minor)


def parse_facts(comment):
    """Facts of a trailing comment: flags, missing editions, version, lengths."""
    facts = {"flags": 0, "missing": 0, "since": 0, "max": [0] * 5}
    if not comment:
        return facts
    for part in comment.split(","):
        part = part.strip()
        if part == "opt":
            facts["flags"] |= OPTIONAL
        elif part == "may rep":
            facts["flags"] |= REPEAT
        elif part.startswith("rep ("):
            facts["flags"] |= REPEAT
        elif part.startswith("not in "):
            for ed in part[7:].split("|"):
                facts["missing"] |= 1 << EDITIONS.index(ed.strip())
        elif re.fullmatch(r"v\d+\.\d+", part):
            facts["since"] = version_of(part[1:])
        elif part.startswith("max length = "):
            # "max length = 41 for QBD|QBCA", or without editions: all of them.
            m = re.fullmatch(r"max length = (\d+)(?: for ([A-Z|]+))?", part)
            if not m:
                raise SystemExit("cannot read: " + part)
            for ed in (m.group(2).split("|") if m.group(2) else EDITIONS):
                facts["max"][EDITIONS.index(ed)] = int(m.group(1))
        elif not re.fullmatch(r"(min|max) value = -?[\d.]+|may be macro value|", part):
            raise SystemExit("unknown fact: " + part)
    return facts


class Elem:
    def __init__(self, name, vtype, attrs, facts):
        self.name, self.vtype, self.attrs, self.facts = name, vtype, attrs, facts
        self.children = []   # Elem, with .group/.alt set
        self.groups = []     # dicts: flags, parent, parent_alt, since, missing
        self.open = []       # stack of open group indexes (0-based) with current alt
        self.enums = []
        self.group = 0
        self.alt = 0

    def add_child(self, child):
        if self.open:
            gi, alt = self.open[-1]
            child.group, child.alt = gi + 1, alt
            for g, _ in self.open:
                grp = self.groups[g]
                child.facts["since"] = max(child.facts["since"], grp["since"])
                child.facts["missing"] |= grp["missing"]
        self.children.append(child)


def parse_group_head(comment):
    head, _, rest = comment.partition("BEGIN OR")
    facts = parse_facts(head.strip().rstrip(","))
    rest = rest.lstrip(": ")
    if rest.startswith("You may optionally have"):
        flags = OPTIONAL
    elif rest.startswith("You may have 0 or more"):
        flags = OPTIONAL | REPEAT
    elif rest.startswith("You may have 1 or more"):
        flags = REPEAT
    elif rest.startswith("You may have"):
        flags = 0
    else:
        raise SystemExit("unknown OR group form: " + comment)
    return flags, facts


def parse(path):
    """Returns {message name: Elem} for the QBXMLMsgsRq/QBXMLMsgsRs sets."""
    messages = {}
    stack = []
    pending_enum = {}
    in_set = False
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            if not in_set:
                if re.match(r"^\s*<QBXMLMsgs(Rq|Rs)\b", line):
                    in_set = True
                continue
            if re.match(r"^\s*</QBXMLMsgs(Rq|Rs)>", line):
                in_set = False
                continue
            m = RE_COMMENT.match(line)
            if m:
                text = m.group(1).strip()
                top = stack[-1] if stack else None
                em = RE_ENUM.match(text)
                if em:
                    values = [v.replace("[DEFAULT]", "").strip() for v in em.group(2).split(",")]
                    pending_enum[em.group(1)] = [v for v in values if v]
                elif "BEGIN OR" in text and top is not None:
                    flags, facts = parse_group_head(text)
                    parent, parent_alt = (top.open[-1][0] + 1, top.open[-1][1]) if top.open else (0, 0)
                    top.groups.append({"flags": flags, "parent": parent, "parent_alt": parent_alt,
                                       "since": facts["since"], "missing": facts["missing"]})
                    top.open.append((len(top.groups) - 1, 0))
                elif text == "OR" and top is not None:
                    g, alt = top.open[-1]
                    top.open[-1] = (g, alt + 1)
                elif text == "END OR" and top is not None:
                    top.open.pop()
                continue
            m = RE_LEAF.match(line)
            if m:
                name, attrs, vtype, comment = m.groups()
                if vtype not in TYPES:
                    raise SystemExit(f"line {lineno}: unknown value type {vtype}")
                e = Elem(name, vtype, RE_ATTR.findall(attrs or ""), parse_facts(comment))
                if vtype == "ENUMTYPE":
                    e.enums = pending_enum.pop(name, [])
                stack[-1].add_child(e)
                continue
            m = RE_EMPTY.match(line)
            if m:
                name, attrs, comment = m.groups()
                e = Elem(name, None, RE_ATTR.findall(attrs or ""), parse_facts(comment))
                if stack:
                    stack[-1].add_child(e)
                else:
                    messages[e.name] = e
                continue
            m = RE_OPEN.match(line)
            if m:
                name, attrs, comment = m.groups()
                e = Elem(name, None, RE_ATTR.findall(attrs or ""), parse_facts(comment))
                if stack:
                    stack[-1].add_child(e)
                stack.append(e)
                continue
            m = RE_CLOSE.match(line)
            if m:
                e = stack.pop()
                if e.name != m.group(1):
                    raise SystemExit(f"line {lineno}: </{m.group(1)}> closes <{e.name}>")
                if e.open:
                    raise SystemExit(f"line {lineno}: OR group left open in {e.name}")
                if not stack:
                    messages[e.name] = e
                continue
            if line.strip() and not line.strip().startswith("<!--"):
                raise SystemExit(f"line {lineno}: cannot read: {line.strip()}")
    return messages


class Table:
    def __init__(self):
        self.nodes, self.children, self.groups, self.enums, self.attrs = [], [], [], [], []
        self.node_ids = {}

    def child_tuple(self, e):
        f = e.facts
        return (self.node(e), f["flags"], f["missing"], f["since"], e.group, e.alt, tuple(f["max"]))

    def node(self, e):
        kids = tuple(self.child_tuple(c) for c in e.children)
        groups = tuple((g["flags"], g["parent"], g["parent_alt"]) for g in e.groups)
        key = (e.name, e.vtype, kids, groups, tuple(e.enums), tuple(e.attrs))
        if key in self.node_ids:
            return self.node_ids[key]
        first_child = len(self.children)
        self.children.extend(kids)
        first_group = len(self.groups)
        self.groups.extend(groups)
        first_enum = len(self.enums)
        self.enums.extend(e.enums)
        first_attr = len(self.attrs)
        self.attrs.extend(e.attrs)
        idx = len(self.nodes)
        self.nodes.append((e.name, e.vtype, first_child, len(kids), first_group, len(groups),
                           first_enum, len(e.enums), first_attr, len(e.attrs)))
        self.node_ids[key] = idx
        return idx


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def emit(table, tops, out):
    w = out.write
    w("// Generated by tools/qbschema/gen_schema.py from the host's qbXML 13.0 element\n")
    w("// listing. Do not edit by hand: change the generator's message list and re-run it.\n")
    w('#include "platform/qbfc/schema_data.h"\n\nnamespace bp::qbfc::schema::data {\n\n')
    w(f"const Node kNodes[{len(table.nodes)}] = {{\n")
    for (name, vtype, fc, cc, fg, gc, fe, ec, fa, ac) in table.nodes:
        t = "ValueType::" + (TYPES[vtype] if vtype else "kAggregate")
        w(f"    {{{cstr(name)}, {t}, {fc}, {cc}, {fg}, {gc}, {fe}, {ec}, {fa}, {ac}}},\n")
    w("};\n\n")

    def child_line(c):
        node, flags, missing, since, group, alt, mx = c
        return f"    {{{node}, {flags}, {missing}, {since}, {group}, {alt}, {{{', '.join(map(str, mx))}}}}},\n"

    w(f"const Child kChildren[{max(1, len(table.children))}] = {{\n")
    for c in table.children:
        w(child_line(c))
    w("};\n\n")
    w(f"const OrGroup kGroups[{max(1, len(table.groups))}] = {{\n")
    for g in table.groups:
        w(f"    {{{g[0]}, {g[1]}, {g[2]}}},\n")
    w("};\n\n")
    w(f"const char* const kEnumValues[{max(1, len(table.enums))}] = {{\n")
    for v in table.enums:
        w(f"    {cstr(v)},\n")
    w("};\n\n")
    w(f"const char* const kAttributes[{max(1, len(table.attrs))}] = {{\n")
    for name, _ in table.attrs:
        w(f"    {cstr(name)},\n")
    w("};\n\n")
    w(f"const ValueType kAttributeTypes[{max(1, len(table.attrs))}] = {{\n")
    for _, vtype in table.attrs:
        w(f"    ValueType::{ATTR_TYPES[vtype]},\n")
    w("};\n\n")
    w(f"const Child kMessages[{len(tops)}] = {{\n")
    for c in tops:
        w(child_line(c))
    w("};\n\n")
    w(f"const std::size_t kNodeCount = {len(table.nodes)};\n")
    w(f"const std::size_t kChildCount = {len(table.children)};\n")
    w(f"const std::size_t kGroupCount = {len(table.groups)};\n")
    w(f"const std::size_t kEnumCount = {len(table.enums)};\n")
    w(f"const std::size_t kAttributeCount = {len(table.attrs)};\n")
    w(f"const std::size_t kMessageCount = {len(tops)};\n\n")
    w("}  // namespace bp::qbfc::schema::data\n")


def emit_request_types(path):
    """The X-macro of the request types, for the sets' Append...Rq methods."""
    lines, line = [], "  "
    for name in MESSAGES:
        item = f"X({name}) "
        if len(line) + len(item) > 100:
            lines.append(line.rstrip())
            line = "  "
        line += item
    lines.append(line.rstrip())
    with open(path, "w", encoding="utf-8") as out:
        out.write("// Generated by tools/qbschema/gen_schema.py: every request type a set can\n")
        out.write("// append (each X has AppendXRq()).\n")
        out.write("#define BP_QBFC_REQUEST_TYPES(X) \\\n")
        out.write(" \\\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: gen_schema.py qbxmlops130.xml schema_table.cpp")
    messages = parse(sys.argv[1])
    table = Table()
    wanted = []
    for base in MESSAGES:
        for suffix in ("Rq", "Rs"):
            name = base + suffix
            if name not in messages:
                raise SystemExit(f"{name} is not in the listing")
            wanted.append(name)
    tops = []
    for name in sorted(set(wanted)):
        tops.append(table.child_tuple(messages[name]))
    # Messages sorted by name for binary search: node names equal message names.
    tops.sort(key=lambda c: table.nodes[c[0]][0])
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        emit(table, tops, out)
    emit_request_types(os.path.join(os.path.dirname(sys.argv[2]), "request_types.inc"))
    print(f"{len(tops)} messages, {len(table.nodes)} nodes, {len(table.children)} children, "
          f"{len(table.groups)} groups, {len(table.enums)} enum values")


if __name__ == "__main__":
    main()
