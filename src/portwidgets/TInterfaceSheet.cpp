/*
 * Builds the port sheet: a scroll area whose content holds a column of port boxes drawn over a
 * gray frame on the left and a stacked notebook with one settings page per registered kind on the
 * right. The sheet follows the port list: Added builds a box, Removed drops it, Moved reorders,
 * and SettingsChanged refreshes box and page. Clicking a box selects it and shows its port on its
 * kind's page. A finished edit on a page is stored into the port between two undo captures.
 * FSelectedBox and FStoring are the state these handlers share.
 */
#include "portwidgets/TInterfaceSheet.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/PortIcons.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TPortBox.h"
#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"
#include "portwidgets/TPortUndo.h"
#include "services/ToolkitConversions.h"

namespace {

constexpr int kMargin = 16;
constexpr int kPanelPBWidth = 352;
constexpr int kPanelPBHeight = 466;
constexpr int kMinPanelHeight = 120;
constexpr int kNotebookLeft = 376;
constexpr int kNotebookWidth = 514;
constexpr int kNotebookHeight = 320;
constexpr std::uint32_t kFrameColor = 0x808080;

void SetBackground(QWidget* widget, std::uint32_t color) {
  widget->setAutoFillBackground(true);
  SetPaletteColor(widget, QPalette::Window, ToQColor(color));
}

// A page of the notebook that no port selects: "UDP Socket zum Senden".
QWidget* UdpSendPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageUDPSend"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  QFrame* panel = TPortPage::Panel(page, QCoreApplication::translate("TInterfaceSheet", "UDP Socket zum Senden"), body);
  auto* form = new QFormLayout;
  body->addLayout(form);
  auto* address = new QComboBox(panel);
  address->setObjectName(QStringLiteral("ComboBoxUdpSendIP"));
  address->setEditable(true);
  auto* port = new QLineEdit(QStringLiteral("0"), panel);
  port->setObjectName(QStringLiteral("EditUDPSendPort"));
  form->addRow(QCoreApplication::translate("TInterfaceSheet", "IP-Adresse"), address);
  form->addRow(QCoreApplication::translate("TInterfaceSheet", "Port"), port);
  row->addWidget(panel, 3);
  row->addStretch(2);
  return page;
}

}  // namespace

TInterfaceSheet::TInterfaceSheet(QWidget* parent, TPortList& ports) : QWidget(parent), FPorts(ports) {
  setObjectName(QStringLiteral("InterfaceSheet"));
  SetBackground(this, kSheetColor);
  PortIcons::Register();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FBackground = new QScrollArea(this);
  FBackground->setObjectName(QStringLiteral("Background"));
  FBackground->setFrameShape(QFrame::NoFrame);
  FBackground->setWidgetResizable(true);
  layout->addWidget(FBackground);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("BackgroundContent"));
  SetBackground(content, kBackgroundColor);
  // The content is never smaller than the notebook plus margins, 376 + 514 + 16 = 906 by 320 +
  // 2·16 = 352 pixels; below that the outer scroll area scrolls.
  content->setMinimumSize(kNotebookLeft + kNotebookWidth + kMargin, kNotebookHeight + 2 * kMargin);
  // The filter turns clicks on the empty background into BackgroundClick and resizes PanelPB with
  // the content (see eventFilter).
  content->installEventFilter(this);
  FBackground->setWidget(content);
  // Box area and notebook must exist before the list signals are connected and existing ports are
  // added, since PortAdded and LayoutBoxes use them.
  BuildBoxArea(content);
  BuildNotebook(content);

  connect(&FPorts, &TPortList::Added, this, &TInterfaceSheet::PortAdded);
  connect(&FPorts, &TPortList::Removed, this, &TInterfaceSheet::PortRemoved);
  connect(&FPorts, &TPortList::Moved, this, &TInterfaceSheet::LayoutBoxes);
  connect(&FPorts, &TPortList::SettingsChanged, this, &TInterfaceSheet::PortSettingsChanged);
  for (TOVPort* port : FPorts.Ports()) PortAdded(port);
}

TInterfaceSheet::~TInterfaceSheet() = default;

void TInterfaceSheet::BuildBoxArea(QWidget* content) {
  FPanelPB = new QWidget(content);
  FPanelPB->setObjectName(QStringLiteral("PanelPB"));
  FPanelPB->setGeometry(kMargin, kMargin, kPanelPBWidth, kPanelPBHeight);
  FScrollBoxPB = new QScrollArea(FPanelPB);
  FScrollBoxPB->setObjectName(QStringLiteral("ScrollBoxPB"));
  FScrollBoxPB->setFrameShape(QFrame::NoFrame);
  // Not resizable, because LayoutBoxes sets the box area's height itself; the vertical bar scrolls
  // when that height exceeds the panel.
  FScrollBoxPB->setWidgetResizable(false);
  FScrollBoxPB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScrollBoxPB->setGeometry(0, 0, kPanelPBWidth, kPanelPBHeight);
  FBoxArea = new QWidget;
  FBoxArea->setObjectName(QStringLiteral("BoxArea"));
  SetBackground(FBoxArea, kBackgroundColor);
  FBoxArea->resize(kPanelPBWidth, 1);
  FScrollBoxPB->setWidget(FBoxArea);
  FFrame = new QFrame(FBoxArea);
  FFrame->setObjectName(QStringLiteral("Frame"));
  SetBackground(FFrame, kFrameColor);
  FFrame->setGeometry(0, 0, kPanelPBWidth, 1);
}

// One settings page per port kind; each page's finished edit is stored into
// its port as one step.
void TInterfaceSheet::BuildNotebook(QWidget* content) {
  FNotebook = new QStackedWidget(content);
  FNotebook->setObjectName(QStringLiteral("Notebook1"));
  FNotebook->setGeometry(kNotebookLeft, kMargin, kNotebookWidth, kNotebookHeight);
  for (const TPortKind* kind : PortKinds()) {
    // The sheet is passed as the parent, which the MQTT page hands on to its password store for
    // dialogs.
    TPortPage* page = kind->MakePage(FPorts, this);
    // Page and PageOf find a port's page through this map.
    FPages[kind->KindCode] = page;
    FNotebook->addWidget(page);
    connect(page, &TPortPage::Edited, this, [this, page] { StorePage(page); });
  }
  // Kept because the panel's layout lists it among the settings pages.
  FNotebook->addWidget(UdpSendPage());
  FNotebook->hide();
}

bool TInterfaceSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FBackground->widget()) {
    if (event->type() == QEvent::MouseButtonPress) {
      BackgroundClick();
    } else if (event->type() == QEvent::Resize) {
      // PanelPB is anchored to the top, left and bottom of the sheet.
      const int height = std::max(FBackground->widget()->height() - 2 * kMargin, kMinPanelHeight);
      FPanelPB->resize(kPanelPBWidth, height);
      FScrollBoxPB->resize(kPanelPBWidth, height);
    }
  }
  return QWidget::eventFilter(watched, event);
}

TPortPage* TInterfaceSheet::Page(std::int32_t kindCode) const {
  const auto it = FPages.find(kindCode);
  return it == FPages.end() ? nullptr : it->second;
}

TPortPage* TInterfaceSheet::PageOf(const TOVPort* port) const { return Page(port->KindCode()); }

TOVPort& TInterfaceSheet::AddNewPort(const TPortKind& kind) {
  std::unique_ptr<TOVPort> port = kind.Create();
  port->SetSilence(TOVPort::kNewPortSilence);  // a port read from a file keeps 0
  // The page sets up the new port before Add, so the list's Added announcement and the new box
  // already see it prepared. A kind without a page adds its port as created.
  if (TPortPage* page = Page(kind.KindCode)) page->PrepareNew(*port);
  return FPorts.Add(std::move(port));
}

void TInterfaceSheet::PortAdded(TOVPort* port) {
  const TPortKind* kind = FindPortKind(port->KindCode());
  if (kind == nullptr) return;  // a kind without a box
  TPortBox* box = kind->MakeBox(*port, FBoxArea);
  // Boxes report clicks and delete keys to the sheet, which keeps the selection.
  connect(box, &TPortBox::Clicked, this, &TInterfaceSheet::SelectBox);
  connect(box, &TPortBox::DeletePressed, this, &TInterfaceSheet::DeleteSelected);
  FPortBoxes.push_back(box);
  box->show();
  LayoutBoxes();
}

// The box goes from the page at once; the widget is deleted when control is
// back in the event loop, so a box may delete its own port from one of its
// event handlers.
void TInterfaceSheet::PortRemoved(TOVPort* port) {
  // A page still showing the removed port is emptied first, so it keeps no pointer to it.
  if (TPortPage* page = PageOf(port); page != nullptr && page->Port() == port) page->Show(nullptr);
  const auto it = std::find_if(FPortBoxes.begin(), FPortBoxes.end(), [port](TPortBox* b) { return b->Port() == port; });
  if (it == FPortBoxes.end()) return;
  TPortBox* box = *it;
  FPortBoxes.erase(it);
  // Removing the selected port drops the selection and closes the notebook.
  if (FSelectedBox == box) {
    FSelectedBox = nullptr;
    FNotebook->hide();
  }
  box->hide();
  box->deleteLater();
  LayoutBoxes();
}

// A port's settings changed: its box shows them, and so does its page unless
// the page itself is storing them (a value the port refused stays as typed).
void TInterfaceSheet::PortSettingsChanged(TOVPort* port) {
  for (TPortBox* box : FPortBoxes)
    if (box->Port() == port) box->UpdateInfo();
  TPortPage* page = PageOf(port);
  if (!FStoring && page != nullptr && page->Port() == port) page->Show(port);
}

void TInterfaceSheet::StorePage(TPortPage* page) {
  TOVPort* port = page->Port();
  // A page can still hold a port the list no longer has; then nothing is stored or recorded.
  if (port == nullptr || FPorts.IndexOf(port) < 0) return;
  TPortUndo::TPlaced before;
  if (FUndo != nullptr) before = FUndo->Capture(port);
  // While FStoring is set, PortSettingsChanged refreshes the boxes but leaves this page as it is.
  FStoring = true;
  page->Store();
  FPorts.NoteSettingsChanged(port);
  FStoring = false;
  // The step holds the port's state before and after the store, captured around the change
  // announcement.
  if (FUndo != nullptr) FUndo->Record(tr("Schnittstelle einstellen"), std::move(before), FUndo->Capture(port));
}

void TInterfaceSheet::ShowSheet() {
  for (TPortBox* box : FPortBoxes) {
    box->UpdateInfo();
    box->UpdateState();
  }
  LayoutBoxes();
  show();
  // Every page is told, not just the one on top, so the serial page, for one, rereads the ports
  // present.
  for (const auto& [code, page] : FPages) page->PageShown();
}

void TInterfaceSheet::SelectBox(TPortBox* box) {
  if (box == nullptr) return;
  TPortPage* page = PageOf(box->Port());
  // A port whose kind has no page cannot be selected, and the old selection then stays.
  if (page == nullptr) return;
  if (FSelectedBox != nullptr) FSelectedBox->SetColor(TPortBox::kColor);
  FSelectedBox = box;
  box->SetColor(TPortBox::kSelectedColor);
  box->setFocus(Qt::MouseFocusReason);
  FNotebook->setCurrentWidget(page);
  page->Show(box->Port());
  FNotebook->show();
}

void TInterfaceSheet::BackgroundClick() {
  if (FSelectedBox != nullptr) FSelectedBox->SetColor(TPortBox::kColor);
  FSelectedBox = nullptr;
  FNotebook->hide();
}

void TInterfaceSheet::DisconnectAll() {
  if (FDisconnectAll)
    FDisconnectAll();
  else
    FPorts.DisconnectAll();
}

void TInterfaceSheet::DeleteSelected() {
  if (FSelectedBox == nullptr) return;
  // A connected port must not be freed under its receive thread, and the
  // program works with all ports or none: everything is disconnected first.
  DisconnectAll();
  FNotebook->hide();
  TOVPort* port = FSelectedBox->Port();
  // The selection is cleared before Remove, so PortRemoved finds no selected box and only drops
  // the box.
  FSelectedBox = nullptr;
  TPortUndo::TPlaced before;
  if (FUndo != nullptr) before = FUndo->Capture(port);
  FPorts.Remove(port);
  // The step's after state is empty, since the port is gone.
  if (FUndo != nullptr) FUndo->Record(tr("Schnittstelle entfernen"), std::move(before), {});
}

void TInterfaceSheet::LayoutBoxes() {
  // The boxes in port-list order.
  std::vector<TPortBox*> ordered;
  ordered.reserve(FPortBoxes.size());
  for (const TOVPort* port : FPorts.Ports())
    for (TPortBox* box : FPortBoxes)
      if (box->Port() == port) ordered.push_back(box);
  // When the counts differ, such as when a box's port has already left the list, the previous
  // order is kept rather than dropping boxes.
  if (ordered.size() == FPortBoxes.size()) FPortBoxes = std::move(ordered);
  const int width = FPanelPB->width();
  int bottom = 0;
  for (TPortBox* box : FPortBoxes) {
    // Each box sits one pixel below the last. With box height h the tops are 1, h + 2, 2h + 3, and
    // so on, and for n boxes the frame is n(h + 1) + 1 high.
    const int top = bottom + 1;
    box->setGeometry(0, top, width, TPortBox::kHeight);
    box->raise();
    bottom = top + TPortBox::kHeight;
  }
  // The frame lies behind the boxes; what shows of it are 1-pixel lines.
  FFrame->setGeometry(0, 0, width, FPortBoxes.empty() ? 1 : bottom + 1);
  FFrame->lower();
  FBoxArea->resize(width, FFrame->height());
}

void TInterfaceSheet::UpdateStates() {
  for (TPortBox* box : FPortBoxes) box->UpdateState();
}
