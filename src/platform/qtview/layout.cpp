// How a container's controls become rows: a caption beside (or above) the
// field its table row names, control arrays as the columns of a grid under
// their headings, neighbouring buttons in one row, the rest one per row;
// then the rows go into the fewest columns that keep a page on the screen.
#include "platform/qtview/layout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/qtview/view.h"
#include "platform/qtview/widgets.h"
#include "platform/toolkit/captions.h"
#include "platform/toolkit/control_ref.h"

namespace bp::qtview {

namespace {

constexpr int kMaxColumns = 4;
constexpr int kButtonsPerRow = 4;
constexpr int kRowGap = 4;
constexpr int kCaptionGap = 8;
// Captions longer than this stand above their field.
constexpr size_t kBesideLength = 32;
// An array of this many members in one container is a column of a grid.
constexpr int kColumnMembers = 3;

bool IsCaption(const Control* c) { return c->IsKind(ControlKind::Label) || c->IsKind(ControlKind::Frame); }

// What a caption names, one group per name its table row gives (an array's
// bare name gives its members, a column); the usual rule gives one field.
struct Target {
  std::string key;  // the array's name for a column, else the control's display name
  std::vector<Control*> members;
  bool array = false;
};

std::vector<Target> TargetsOf(const Control& caption) {
  std::vector<Target> out;
  if (Describes(caption).empty()) {
    for (Control* c : DescribedControls(caption)) out.push_back({c->DisplayName(), {c}, false});
    return out;
  }
  const Form& f = caption.Parent();
  for (const std::string& ref : Describes(caption)) {
    const bool bare = SplitControlRef(ref).index == -1;  // no "(n)"
    if (bare && f.IsArray(ref)) {
      Target t{ref, {}, true};
      for (Control* m : f.AnyArr(ref)) t.members.push_back(m);
      out.push_back(std::move(t));
    } else {
      for (Control* c : DescribedControls(caption))
        if (c->DisplayName() == ref || (bare && c->Name() == ref)) out.push_back({c->DisplayName(), {c}, false});
    }
  }
  return out;
}

int WidgetHeight(QWidget* w) { return !w || w->isHidden() ? 0 : w->sizeHint().height(); }

// Height a row (or a widget) asks for; 0 when it is hidden.
int RowHeight(const Row& row) {
  if (row.layout) return row.layout->sizeHint().height();
  int caption = WidgetHeight(row.caption), field = WidgetHeight(row.field);
  return row.above || row.header ? caption + field : std::max(caption, field);
}

// Lays the rows out top down in the fewest columns (side by side) whose
// height stays within `budget` pixels, balanced; `budget` 0 keeps one column.
// Captions sit in the first cell of each column's grid, fields in the second.
QLayout* LayRows(const std::vector<Row>& rows, int budget) {
  if (rows.empty()) return new QVBoxLayout;
  std::vector<int> heights;
  int total = 0;
  bool grows = false;
  for (const Row& r : rows) {
    int h = RowHeight(r);
    heights.push_back(h ? h + kRowGap : 0);
    total += heights.back();
    grows = grows || r.grows;
  }
  // Fewest columns within the budget, then the lowest limit that still
  // fits that many (so the columns come out even).
  auto count = [&](int limit) {
    int columns = 1, used = 0;
    for (int h : heights) {
      if (used > 0 && used + h > limit) ++columns, used = 0;
      used += h;
    }
    return columns;
  };
  int columns = 1, limit = std::max(total, 1);
  if (budget > 0 && !grows && total > budget) {
    columns = std::min(kMaxColumns, count(budget));
    int lo = *std::max_element(heights.begin(), heights.end()), hi = std::max(total, lo);
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (count(mid) <= columns) hi = mid;
      else lo = mid + 1;
    }
    limit = lo;
  }
  // Which column each row goes to.
  std::vector<int> column_of(rows.size());
  int column = 0, used = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (used > 0 && used + heights[i] > limit && column + 1 < columns) ++column, used = 0;
    used += heights[i];
    column_of[i] = column;
  }
  auto* outer = new QHBoxLayout;
  outer->setContentsMargins(0, 0, 0, 0);
  for (int col = 0; col <= column; ++col) {
    // The captions of a column share one width, so its fields line up.
    int caption_width = 0;
    for (size_t i = 0; i < rows.size(); ++i)
      if (column_of[i] == col && rows[i].caption && rows[i].field && !rows[i].above && !rows[i].caption->isHidden())
        caption_width = std::max(caption_width, rows[i].caption->sizeHint().width());
    auto* box = new QVBoxLayout;
    box->setSpacing(kRowGap);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (column_of[i] != col) continue;
      const Row& r = rows[i];
      if (r.layout) {
        box->addLayout(r.layout);
      } else if (r.header || (r.caption && !r.above)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(kCaptionGap);
        if (r.header) {
          line->addSpacing(caption_width + kCaptionGap);
        } else {
          r.caption->setMinimumWidth(caption_width);
          line->addWidget(r.caption);
        }
        line->addWidget(r.header ? r.caption : r.field, 1);
        // A line whose widgets are hidden still lets its column grow: a
        // column takes the least maximum width of its lines, and such a
        // line's would be nothing (its column stood centred in its frame).
        line->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
        box->addLayout(line);
      } else {
        if (r.caption) box->addWidget(r.caption);
        box->addWidget(r.field, r.grows ? 1 : 0);
      }
    }
    if (!grows) box->addStretch(1);
    outer->addLayout(box, 1);
  }
  return outer;
}

}  // namespace

QStringList HeadingPieces(const std::string& caption, int columns) {
  static const QRegularExpression kGap("\\s{4,}");
  const QStringList pieces = QString::fromStdString(caption).trimmed().split(kGap, Qt::SkipEmptyParts);
  if (columns <= 0) return pieces;
  // A hint in parentheses stands with the first column's heading; names
  // joined by " / " head a column each.
  QStringList words, hints;
  for (const QString& p : pieces) (p.startsWith('(') && p.endsWith(')') ? hints : words) << p;
  if (words.size() < columns && words.size() == 1) words = words.front().split(" / ", Qt::SkipEmptyParts);
  if (words.size() != columns) return pieces;
  if (!hints.isEmpty()) words[0] += "  " + hints.join(' ');
  return words;
}

// ---- the rows of one container ----

struct GridPlan {
  std::vector<Target> columns;
  std::vector<std::pair<Control*, std::vector<int>>> headings;  // caption, its columns
};

std::vector<Row> FormView::Rows(const std::vector<Control*>& children, Control* owner, int budget, bool stacked) {
  std::unordered_set<const Control*> here(children.begin(), children.end());
  // What each caption names, kept to what lies in this container.
  std::vector<std::pair<Control*, std::vector<Target>>> captions;
  std::vector<Control*> candidates = children;
  if (owner) candidates.push_back(owner);
  for (Control* c : candidates) {
    if (!IsCaption(c) || (c->IsKind(ControlKind::Frame) && c != owner)) continue;
    std::vector<Target> targets = TargetsOf(*c);
    for (Target& t : targets)
      std::erase_if(t.members, [&](Control* m) { return !here.count(m); });
    std::erase_if(targets, [](const Target& t) { return t.members.empty(); });
    if (!targets.empty()) captions.emplace_back(c, std::move(targets));
  }
  // Columns: what a heading of several columns or of a whole array names,
  // and the arrays with several members here that no caption names member
  // by member.
  std::map<std::string, Target> columns;
  std::unordered_set<const Control*> named_one;
  for (auto& [c, targets] : captions) {
    bool heading = targets.size() > 1 || targets.front().array;
    for (const Target& t : targets) {
      if (heading) columns.emplace(t.key, t);
      else if (!t.array) named_one.insert(t.members.front());
    }
  }
  std::map<std::string, Target> arrays;
  for (Control* c : children) {
    if (!c->InArray()) continue;
    bool kind = IsFieldKind(c->Kind()) || c->IsKind(ControlKind::CheckBox) ||
                (c->IsKind(ControlKind::Label) && !c->Tag().empty());
    if (kind && !c->IsKind(ControlKind::ListBox)) arrays[c->Name()].members.push_back(c);
  }
  for (auto& [name, t] : arrays) {
    bool named = std::any_of(t.members.begin(), t.members.end(), [&](Control* m) { return named_one.count(m); });
    if (static_cast<int>(t.members.size()) >= kColumnMembers && !named && !columns.count(name))
      columns.emplace(name, Target{name, t.members, true});
  }
  std::unordered_map<const Control*, std::string> column_of;
  for (auto& [key, t] : columns)
    for (Control* m : t.members) column_of[m] = key;
  std::unordered_set<const Control*> headings;
  for (auto& [c, targets] : captions)
    if (std::all_of(targets.begin(), targets.end(), [&](const Target& t) { return columns.count(t.key); }))
      headings.insert(c);
  // Grids: runs of columns in declaration order (their headings between
  // them do not break a run).
  std::vector<GridPlan> grids;
  std::unordered_map<const Control*, size_t> grid_of;
  bool open = false;
  for (Control* c : children) {
    if (headings.count(c)) continue;
    auto col = column_of.find(c);
    if (col == column_of.end()) {
      open = false;
      continue;
    }
    if (!open) grids.emplace_back();
    open = true;
    GridPlan& g = grids.back();
    if (std::none_of(g.columns.begin(), g.columns.end(), [&](const Target& t) { return t.key == col->second; }))
      g.columns.push_back(columns.at(col->second));
  }
  for (size_t i = 0; i < grids.size(); ++i)
    for (const Target& t : grids[i].columns)
      for (Control* m : t.members) grid_of[m] = i;
  for (auto& [c, targets] : captions) {
    if (!headings.count(c)) continue;
    auto g = grid_of.find(targets.front().members.front());
    if (g == grid_of.end()) continue;
    GridPlan& plan = grids[g->second];
    std::vector<int> cols;
    for (const Target& t : targets)
      for (size_t j = 0; j < plan.columns.size(); ++j)
        if (plan.columns[j].key == t.key) cols.push_back(static_cast<int>(j));
    plan.headings.emplace_back(c, cols);
    grid_of[c] = g->second;
  }
  // Pairs: a caption that names one control here; a check box or option
  // button with the text box right after it.
  std::unordered_map<const Control*, Control*> caption_of, field_of;
  for (auto& [c, targets] : captions) {
    if (headings.count(c) || c == owner || targets.size() != 1 || targets.front().members.size() != 1) continue;
    Control* t = targets.front().members.front();
    if (column_of.count(t) || caption_of.count(t)) continue;
    caption_of[t] = c;
    field_of[c] = t;
  }
  std::unordered_map<const Control*, Control*> chosen_by;  // text box -> its check box
  for (size_t i = 0; i + 1 < children.size(); ++i) {
    Control* c = children[i];
    Control* t = children[i + 1];
    bool chooser = c->IsKind(ControlKind::CheckBox) || c->IsKind(ControlKind::OptionButton);
    if (chooser && t->IsKind(ControlKind::TextBox) && !column_of.count(t) && !field_of.count(c))
      chosen_by[t] = c;
  }

  std::vector<Row> rows;
  std::unordered_set<const Control*> done;
  std::unordered_set<size_t> grids_done;
  std::unordered_map<const Control*, size_t> row_of_field;
  auto above = [&](const Control& caption, const Control& field) {
    static const ControlKind kWide[] = {ControlKind::ListBox, ControlKind::FileListBox, ControlKind::Frame};
    bool wide = std::find(std::begin(kWide), std::end(kWide), field.Kind()) != std::end(kWide) ||
                qobject_cast<QPlainTextEdit*>(WidgetFor(&field)) != nullptr;
    return wide || caption.Caption().size() > kBesideLength;
  };
  // A caption over a text box that sits beside its check box: a heading
  // over that field cell.
  auto header_over = [&](Control* caption, Control* field) {
    Row head{Make(*caption), nullptr, nullptr, false, true};
    auto at = row_of_field.find(field);
    if (at == row_of_field.end()) {
      rows.push_back(head);
    } else {
      rows.insert(rows.begin() + static_cast<long>(at->second), head);
      for (auto& [f, r] : row_of_field)
        if (r >= at->second) ++r;
    }
    done.insert(caption);
  };
  for (size_t i = 0; i < children.size(); ++i) {
    Control* c = children[i];
    if (done.count(c)) continue;
    QWidget* w = Make(*c);
    if (!w) continue;
    if (auto g = grid_of.find(c); g != grid_of.end()) {
      if (grids_done.insert(g->second).second) rows.push_back({nullptr, nullptr, Grid(grids[g->second], budget)});
      continue;
    }
    if (auto f = field_of.find(c); f != field_of.end() && chosen_by.count(f->second)) {
      header_over(c, f->second);
      continue;
    }
    Control* caption = nullptr;
    Control* field = nullptr;
    if (auto f = field_of.find(c); f != field_of.end()) {
      caption = c, field = f->second;
    } else if (auto k = caption_of.find(c); k != caption_of.end() && !chosen_by.count(c)) {
      caption = k->second, field = c;
    }
    if (caption) {
      Row r{Make(*caption), Make(*field)};
      r.above = above(*caption, *field);
      // A fixed-width heading over a list of fixed-width lines is that
      // list's column heading.
      auto* heading = qobject_cast<QLabel*>(r.caption);
      auto* list = qobject_cast<QListWidget*>(r.field);
      if (heading && list && r.above && caption->FontName() == field->FontName() && caption->FontName() != kDesktopFont)
        r.caption = LinkHeading(heading, list);
      if (auto* label = qobject_cast<QLabel*>(r.caption)) label->setBuddy(r.field);
      rows.push_back(r);
      done.insert(caption);
      done.insert(field);
      continue;
    }
    if (i + 1 < children.size() && chosen_by.count(children[i + 1]) && chosen_by.at(children[i + 1]) == c) {
      Control* text = children[++i];
      row_of_field[text] = rows.size();
      rows.push_back({w, Make(*text)});
      done.insert(text);
      if (auto k = caption_of.find(text); k != caption_of.end() && !done.count(k->second)) header_over(k->second, text);
      continue;
    }
    if (c->IsKind(ControlKind::CommandButton) && !stacked) {
      // Neighbouring buttons share a row, a few at a time.
      auto* line = new QHBoxLayout;
      line->addWidget(w);
      for (int n = 1; n < kButtonsPerRow && i + 1 < children.size() &&
                      children[i + 1]->IsKind(ControlKind::CommandButton);
           ++n)
        if (QWidget* next = Make(*children[++i])) line->addWidget(next);
      line->addStretch(1);
      rows.push_back({nullptr, nullptr, line});
      continue;
    }
    Row r{nullptr, w};
    r.grows = qobject_cast<QTabWidget*>(w) != nullptr;
    rows.push_back(r);
  }
  return rows;
}

QLayout* FormView::Grid(const GridPlan& plan, int budget) {
  size_t cells = 0;
  int row_height = 0;
  for (const Target& t : plan.columns) {
    cells = std::max(cells, t.members.size());
    for (Control* m : t.members) row_height = std::max(row_height, WidgetHeight(Make(*m)));
  }
  // Headings: over one column, split over several when the caption lists
  // them, else across their columns in a line of their own above.
  struct Head {
    QWidget* w;
    int line, column, span;
  };
  std::vector<Head> heads;
  bool spanning = false;
  for (const auto& [caption, cols] : plan.headings) {
    if (cols.empty()) continue;
    int first = *std::min_element(cols.begin(), cols.end()), last = *std::max_element(cols.begin(), cols.end());
    QStringList pieces = HeadingPieces(caption->Caption(), static_cast<int>(cols.size()));
    if (cols.size() > 1 && pieces.size() == static_cast<int>(cols.size())) {
      std::vector<QLabel*> labels;
      for (size_t k = 0; k < cols.size(); ++k) {
        // Inside the window from the start: a heading's push shows it, and a
        // widget without a parent would show as a window of its own.
        auto* piece = new QLabel(content_);
        piece->setObjectName(QString::fromStdString(caption->DisplayName()) + "#" + QString::number(k));
        labels.push_back(piece);
        heads.push_back({piece, 1, cols[k], 1});
      }
      SplitHeading(*caption, labels);
      if (caption->IsKind(ControlKind::Label)) heads.push_back({Make(*caption), 1, first, last - first + 1});
    } else if (caption->IsKind(ControlKind::Label)) {
      bool one = first == last;
      spanning = spanning || !one;
      heads.push_back({Make(*caption), one ? 1 : 0, first, last - first + 1});
    }
  }
  int lines = spanning ? 2 : 1;
  if (heads.empty()) lines = 0;
  int per = static_cast<int>(cells);
  int header = 0;
  for (const Head& h : heads) header = std::max(header, WidgetHeight(h.w));
  int body = static_cast<int>(cells) * (row_height + kRowGap);
  if (budget > 0 && cells > 0 && header * lines + body > budget) {
    int blocks = (body + (budget - header * lines) - 1) / std::max(1, budget - header * lines);
    per = (static_cast<int>(cells) + blocks - 1) / std::max(1, blocks);
  }
  auto* outer = new QHBoxLayout;
  outer->setContentsMargins(0, 0, 0, 0);
  std::vector<QGridLayout*> blocks;
  for (int start = 0; start < static_cast<int>(std::max<size_t>(cells, 1)); start += std::max(per, 1)) {
    auto* g = new QGridLayout;
    g->setVerticalSpacing(kRowGap);
    for (int line = 0; line < lines; ++line) g->setRowMinimumHeight(line, header);
    blocks.push_back(g);
    outer->addLayout(g);
  }
  for (const Head& h : heads) blocks.front()->addWidget(h.w, h.line - (spanning ? 0 : 1), h.column, 1, h.span);
  for (size_t j = 0; j < plan.columns.size(); ++j) {
    const std::vector<Control*>& members = plan.columns[j].members;
    for (size_t k = 0; k < members.size(); ++k) {
      QWidget* w = Make(*members[k]);
      if (!w) continue;
      int block = static_cast<int>(k) / std::max(per, 1);
      blocks[block]->addWidget(w, lines + static_cast<int>(k) % std::max(per, 1), static_cast<int>(j));
    }
  }
  outer->addStretch(1);
  return outer;
}

void FormView::Fill(QWidget* host, const std::vector<Control*>& children, Control* owner, int budget) {
  if (host != content_) {
    host->setLayout(LayRows(Rows(children, owner, budget), budget));
    return;
  }
  // The window itself: where its table places controls, those to the right
  // of the largest one form a column beside it, those under it a band below.
  const Control* anchor = nullptr;
  for (Control* c : children)
    if (c->Width() > 0 && c->Height() > 0 && (!anchor || c->Width() * c->Height() > anchor->Width() * anchor->Height()))
      anchor = c;
  std::vector<Control*> main, side, below;
  for (Control* c : children) {
    bool placed = anchor && c != anchor && c->Width() > 0;
    if (placed && c->Left() >= anchor->Left() + anchor->Width())
      side.push_back(c);
    else if (placed && c->Top() >= anchor->Top() + anchor->Height())
      below.push_back(c);
    else
      main.push_back(c);
  }
  auto* outer = new QVBoxLayout(host);
  auto* top = new QHBoxLayout;
  outer->addLayout(top, 1);
  // The main part in a widget of its own: on a small screen it alone
  // scrolls, and the command column and the band below stay in view.
  body_ = new QWidget(host);
  QLayout* rows = LayRows(Rows(main, nullptr, budget), side.empty() && below.empty() ? budget : 0);
  rows->setContentsMargins(0, 0, 0, 0);
  body_->setLayout(rows);
  top->addWidget(body_, 1);
  if (!side.empty()) top->addLayout(LayRows(Rows(side, nullptr, 0, true), 0));
  if (!below.empty()) outer->addLayout(LayRows(Rows(below, nullptr, 0), 0));
}

namespace {

// Keeps a heading over a list's lines: inside a strip as wide as the list,
// the heading starts where the lines' text starts, moved by the list's
// sideways scroll (the strip clips what lies outside).
class HeadingStrip : public QWidget {
 public:
  HeadingStrip(QLabel* heading, QListWidget* list) : QWidget(list->parentWidget()), heading_(heading), list_(list) {
    heading->setParent(this);
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Align(); });
  }
  QSize sizeHint() const override { return {1, heading_->sizeHint().height()}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    Align();
  }

 private:
  void Align() {
    // Item views draw a line's text this far inside the line's cell.
    const int margin = list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    const int shift = list_->horizontalScrollBar()->value();
    const int x = list_->frameWidth() + margin - shift;
    heading_->setGeometry(x, 0, std::max(heading_->sizeHint().width(), width() + shift), height());
  }
  QLabel* heading_;
  QListWidget* list_;
};

}  // namespace

QWidget* LinkHeading(QLabel* heading, QListWidget* list) { return new HeadingStrip(heading, list); }

}  // namespace bp::qtview
