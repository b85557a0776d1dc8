#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QFrame;
class QScrollArea;
class QStackedWidget;
class TOVPort;
class TPortBox;
class TPortList;
class TPortPage;
class TPortUndo;

// The page "Schnittstelle": a box per port on the left, in port-list order,
// and on the right the settings page of the selected box's port. The sheet
// follows the port list's announcements and edits the port objects only; the
// settings take effect at the next connect. Every port kind brings its box
// and its settings page (TPortKind); the sheet treats them all alike.
//
// GUI thread only.
class TInterfaceSheet : public QWidget {
  Q_OBJECT

 public:
  TInterfaceSheet(QWidget* parent, TPortList& ports);
  ~TInterfaceSheet() override;

  // The page is shown: every box shows its port again, the pages look again
  // at what the system offers.
  void ShowSheet();

  void SelectBox(TPortBox* box);
  void BackgroundClick();
  // Deletes the selected box's port after disconnecting every port; nothing
  // without a selection.
  void DeleteSelected();
  void LayoutBoxes();
  // Disconnects every port through the disconnect handler.
  void DisconnectAll();
  // Where removals and settings edits are recorded as undo steps; none by
  // default.
  void SetUndo(TPortUndo* undo) { FUndo = undo; }
  // Every box shows its port's connection state again (reconnections, waiting).
  void UpdateStates();

  // Run by DeleteSelected before a port is freed: disconnects all ports and
  // lets the status display follow. Without one, the ports are disconnected
  // directly.
  void SetDisconnectHandler(std::function<void()> handler) { FDisconnectAll = std::move(handler); }

  TPortList& Ports() const noexcept { return FPorts; }
  const std::vector<TPortBox*>& PortBoxes() const noexcept { return FPortBoxes; }
  TPortBox* SelectedBox() const noexcept { return FSelectedBox; }
  // The settings page of a kind; null for a code no kind has.
  TPortPage* Page(std::int32_t kindCode) const;
  QStackedWidget* Notebook() const noexcept { return FNotebook; }
  QFrame* Frame() const noexcept { return FFrame; }

  static constexpr std::uint32_t kSheetColor = 0xC2D9FE;
  static constexpr std::uint32_t kBackgroundColor = 0xD2EAEC;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBoxArea(QWidget* content);
  void BuildNotebook(QWidget* content);
  void PortAdded(TOVPort* port);
  void PortRemoved(TOVPort* port);
  void PortSettingsChanged(TOVPort* port);
  // The page's controls go to its port as one undo step.
  void StorePage(TPortPage* page);
  TPortPage* PageOf(const TOVPort* port) const;

  TPortList& FPorts;
  std::vector<TPortBox*> FPortBoxes;
  std::map<std::int32_t, TPortPage*> FPages;  // by kind code
  TPortBox* FSelectedBox = nullptr;
  std::function<void()> FDisconnectAll;
  TPortUndo* FUndo = nullptr;
  bool FStoring = false;  // a page is being stored into its port

  QScrollArea* FBackground = nullptr;
  QWidget* FPanelPB = nullptr;
  QScrollArea* FScrollBoxPB = nullptr;
  QWidget* FBoxArea = nullptr;
  QFrame* FFrame = nullptr;
  QStackedWidget* FNotebook = nullptr;
};
