// The rows a container's controls make (layout.cpp lays them out in
// columns). The pairing of a caption with what it names comes from the window
// table (DescribedControls); nothing here knows one window from another.
#pragma once

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

namespace bp::qtview {

// One row of a container: a caption and its field side by side (or the
// caption above), a heading over the field cell of the row below it, or one
// thing across the row (a widget, a grid, a row of buttons).
struct Row {
  QWidget* caption = nullptr;
  QWidget* field = nullptr;
  QLayout* layout = nullptr;
  bool above = false;   // the caption stands above its field, both across the row
  bool header = false;  // only `caption`, over the field cell of the next row
  bool grows = false;   // takes the height left over (a tab control)
};

// The text over each column of a heading whose caption lists several
// columns: the caption's words split at runs of four or more blanks; for
// `columns` columns, a hint in parentheses joins the first one's text and
// names joined by " / " head a column each, when that gives one per column.
QStringList HeadingPieces(const std::string& caption, int columns = 0);

// Makes a label the column heading of a list of fixed-width lines: its text
// lines up with theirs and scrolls sideways with them. Returns the strip that
// holds the heading, to lay out in the heading's place.
QWidget* LinkHeading(QLabel* heading, QListWidget* list);

}  // namespace bp::qtview
