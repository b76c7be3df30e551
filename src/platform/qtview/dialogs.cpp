// The Qt dialog provider: message boxes with the request's title, icon,
// buttons and default button; input boxes; the open/save box with its filter
// and multiple selection; the folder picker.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include <map>

#include "platform/qtview/qtview.h"
#include "platform/toolkit/dialogs.h"

namespace bp::qtview {

namespace {

std::function<void(void*, const MessageBoxRequest&)> gBoxHook;
std::function<void(void*)> gPickerHook;

// Runs a file or folder box, handing it to the hook once it is on screen.
int Run(QFileDialog& box) {
  if (gPickerHook) QTimer::singleShot(0, &box, [&box] { gPickerHook(&box); });
  return box.exec();
}

// The open box's "allow several files" flag.
constexpr long kMultiSelectFlag = 0x200;

struct ButtonOf {
  int answer;
  QMessageBox::StandardButton button;
};
constexpr ButtonOf kButtons[] = {
    {vbOK, QMessageBox::Ok},         {vbCancel, QMessageBox::Cancel}, {vbAbort, QMessageBox::Abort},
    {vbRetry, QMessageBox::Retry},   {vbIgnore, QMessageBox::Ignore}, {vbYes, QMessageBox::Yes},
    {vbNo, QMessageBox::No},
};

QMessageBox::StandardButton ButtonFor(int answer) {
  for (const ButtonOf& b : kButtons)
    if (b.answer == answer) return b.button;
  return QMessageBox::NoButton;
}

int AnswerFor(QMessageBox::StandardButton button) {
  for (const ButtonOf& b : kButtons)
    if (b.button == button) return b.answer;
  return vbCancel;
}

QMessageBox::Icon IconFor(long icon) {
  static const std::map<long, QMessageBox::Icon> kIcons = {{vbCritical, QMessageBox::Critical},
                                                           {vbQuestion, QMessageBox::Question},
                                                           {vbExclamation, QMessageBox::Warning},
                                                           {vbInformation, QMessageBox::Information}};
  auto it = kIcons.find(icon);
  return it == kIcons.end() ? QMessageBox::NoIcon : it->second;
}

// "Text (*.txt)|*.txt|All|*.*" -> "Text (*.txt);;All (*.*)"; the patterns
// of one entry are separated by ";" in the request and by blanks in Qt.
QString QtFilter(const FileDialogRequest& box, std::vector<QString>& entries) {
  std::string f = box.filter;
  QStringList parts = QString::fromStdString(f).split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    // A description that already ends in its patterns ("All IIF files
    // (*.IIF)") shows them once.
    const QString shown = " (" + patterns + ")";
    entries.push_back(parts[i].trimmed().endsWith(shown.trimmed(), Qt::CaseInsensitive) ? parts[i].trimmed()
                                                                                           : parts[i] + shown);
  }
  QStringList list;
  for (const QString& e : entries) list << e;
  return list.join(";;");
}

class QtDialogs : public DialogProvider {
 public:
  MessageBoxResult ShowMessage(const MessageBoxRequest& request) override {
    QMessageBox box(IconFor(request.icon), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), QMessageBox::NoButton, QApplication::activeWindow());
    for (int answer : request.Answers()) box.addButton(ButtonFor(answer));
    box.setDefaultButton(ButtonFor(request.default_answer));
    std::vector<int> answers = request.Answers();
    // Escape answers as the original boxes do: Cancel when offered, else the
    // only button of a one-button box.
    if (std::find(answers.begin(), answers.end(), vbCancel) != answers.end())
      box.setEscapeButton(ButtonFor(vbCancel));
    else if (answers.size() == 1)
      box.setEscapeButton(ButtonFor(answers.front()));
    if (gBoxHook) QTimer::singleShot(0, &box, [&box, &request] { gBoxHook(&box, request); });
    box.exec();
    // Closed without a button (the close box, Escape): the escape button's
    // answer, else the default one.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) clicked = box.escapeButton();
    int answer = clicked ? AnswerFor(box.standardButton(clicked)) : request.default_answer;
    return {answer, true};
  }

  std::optional<std::string> ShowInput(const InputBoxRequest& request) override {
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(request.title),
                                         QString::fromStdString(request.prompt), QLineEdit::Normal,
                                         QString::fromStdString(request.default_text), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
  }

  std::optional<FileDialogResult> ShowFile(const FileDialogRequest& request) override {
    // The box starts in the folder the request names (the folder part of its
    // file name when it gives none), or in the home folder when that folder
    // does not exist; a name with wildcards is a pattern, not a name to offer.
    QString dir = QString::fromStdString(request.init_dir);
    QString name = QString::fromStdString(request.file_name);
    if (name.contains('/')) {
      if (dir.isEmpty()) dir = name.section('/', 0, -2) + "/";
      name = name.section('/', -1);
    }
    if (name.contains('*') || name.contains('?')) name.clear();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::homePath();
    QFileDialog box(QApplication::activeWindow(), QString::fromStdString(request.title), dir);
    std::vector<QString> entries;
    QString filter = QtFilter(request, entries);
    if (!filter.isEmpty()) box.setNameFilter(filter);
    int index = request.filter_index - 1;
    if (index >= 0 && index < static_cast<int>(entries.size())) box.selectNameFilter(entries[index]);
    box.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    bool several = !request.save && (request.flags & kMultiSelectFlag);
    box.setFileMode(request.save ? QFileDialog::AnyFile : several ? QFileDialog::ExistingFiles
                                                                  : QFileDialog::ExistingFile);
    if (!request.default_ext.empty()) box.setDefaultSuffix(QString::fromStdString(request.default_ext));
    if (!name.isEmpty()) box.selectFile(QDir(dir).filePath(name));
    if (Run(box) != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogResult result;
    QStringList files = box.selectedFiles();
    if (files.size() == 1) {
      result.file_name = files.front().toStdString();
    } else {
      // Several files: the folder, then each name, separated by NUL characters
      // (what the open box of the original toolkit returns).
      result.file_name = box.directory().absolutePath().toStdString();
      for (const QString& f : files) {
        result.file_name += '\0';
        result.file_name += QFileInfo(f).fileName().toStdString();
      }
    }
    auto at = std::find(entries.begin(), entries.end(), box.selectedNameFilter());
    result.filter_index = at == entries.end() ? request.filter_index : static_cast<int>(at - entries.begin()) + 1;
    return result;
  }

  std::optional<std::string> ShowFolder(const std::string& title, const std::string& start_dir) override {
    QFileDialog box(QApplication::activeWindow(), QString::fromStdString(title), QString::fromStdString(start_dir));
    box.setFileMode(QFileDialog::Directory);
    box.setOption(QFileDialog::ShowDirsOnly);
    if (Run(box) != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    return box.selectedFiles().front().toStdString();
  }

  void Beep() override { QApplication::beep(); }
};

}  // namespace

std::shared_ptr<DialogProvider> MakeDialogs() { return std::make_shared<QtDialogs>(); }

void SetMessageBoxHook(std::function<void(void* box, const MessageBoxRequest& request)> hook) {
  gBoxHook = std::move(hook);
}

void SetPickerHook(std::function<void(void* box)> hook) { gPickerHook = std::move(hook); }

}  // namespace bp::qtview
