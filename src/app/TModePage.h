#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLayout;
class QPlainTextEdit;
class QPushButton;

// The common make-up of the five mode pages above the content area: one row
// of titled groups (a small grey caption above the group's controls) divided
// by sunken lines. A page builds its row with the helpers below; the pages
// that can connect (run, console, terminal) add the connect group, whose
// buttons the main window takes through ConnectClicked and DisconnectClicked.
class TModePage : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kGroupCaptionColor = 0x808080;
  static constexpr double kHelpFontScale = 0.9;
  static constexpr int kHelpMinWidth = 300;

 signals:
  void ConnectClicked();
  void DisconnectClicked();

 protected:
  // An empty page with the object name name.
  explicit TModePage(const char* name);

  // The group caption with content, appended to the row; a group with a
  // stretch shares the row's free width.
  void AddGroup(const QString& caption, QLayout* content, int stretch = 0);
  void AddSeparator();
  // "Schnittstelle": "Verbinden" (ButtonConnect) and "Trennen" (ButtonDisconnect).
  void AddConnectGroup();
  // Closes the row: the groups keep their widths, the rest stays empty.
  void EndRow();

  QPushButton* NewButton(const QString& caption, const char* name);
  // The group "Hilfe" with a read-only, borderless help memo of the lines
  // joined as given (a line breaks where it ends in "\n", the rest wraps at
  // the memo's width). The group takes the row's free width, so that the
  // whole text shows at the window's default size.
  QPlainTextEdit* AddHelpGroup(const QStringList& lines, const char* name);

 private:
  QHBoxLayout* FRow;
  bool FStretches = false;  // a group takes the free width
};
