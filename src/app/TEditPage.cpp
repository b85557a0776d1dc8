/*
 * Builds the edit page as three groups with separators between them, then ends the row. The delete
 * and background buttons call the run sheet directly, while the add buttons and "Kanalliste" only
 * emit signals. Undo and redo are left unconnected here and handed out by their accessors. The
 * lambdas hold runSheet by reference, so it must outlive the page.
 */
#include "app/TEditPage.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"

QKeySequence TEditPage::AddKey(int index) {
  // Qt numbers F2 to F12 consecutively, so Key_F2 + index names the key. That gives eleven keys:
  // index 0 gets F2 and index 10 gets F12, while index 11 or a negative index gets an empty
  // sequence, so that button gets neither a shortcut nor a tooltip.
  constexpr int kKeys = Qt::Key_F12 - Qt::Key_F2 + 1;
  return index >= 0 && index < kKeys ? QKeySequence(Qt::Key_F2 + index) : QKeySequence();
}

TEditPage::TEditPage(TRunSheet& runSheet) : TModePage("PageEdit") {
  // Two rows, so that the page keeps within the window's default width.
  auto* editGrid = new QGridLayout;
  editGrid->setHorizontalSpacing(4);
  editGrid->setVerticalSpacing(3);
  auto* remove = NewButton(tr("Entfernen"), "ButtonDelete");
  // Deletes whatever the run sheet's edit module has marked; the page holds no selection of its
  // own.
  connect(remove, &QPushButton::clicked, this, [&runSheet] { runSheet.EditModule()->DeleteMarked(); });
  FUndo = NewButton(tr("Rückgängig"), "ButtonUndo");
  FRedo = NewButton(tr("Wiederholen"), "ButtonRedo");
  editGrid->addWidget(FUndo, 0, 0);
  editGrid->addWidget(remove, 0, 1);
  editGrid->addWidget(FRedo, 1, 0);
  AddGroup(tr("Bearbeiten"), editGrid);
  AddSeparator();

  auto* addGrid = new QGridLayout;
  addGrid->setHorizontalSpacing(4);
  addGrid->setVerticalSpacing(3);
  int index = 0;
  for (const TInstrumentKind* kind : AddButtonKinds()) {
    auto* button = new QPushButton(AddButtonText(*kind), this);
    button->setObjectName(QStringLiteral("ButtonAdd%1").arg(index));
    const int code = kind->KindCode;
    connect(button, &QPushButton::clicked, this, [this, code] { emit AddClicked(code, false); });
    if (const QKeySequence key = AddKey(index); !key.isEmpty()) {
      auto* action = new QAction(button);
      action->setShortcut(key);
      action->setShortcutContext(Qt::WindowShortcut);  // only while the page is shown
      button->addAction(action);
      connect(action, &QAction::triggered, this, [this, code] { emit AddClicked(code, true); });
      button->setToolTip(
          tr("An der ersten freien Stelle einfügen; %1: am Mauszeiger").arg(key.toString(QKeySequence::NativeText)));
    }
    // Six buttons to a row, so index 7 goes to row 1, column 1.
    addGrid->addWidget(button, index / 6, index % 6);
    ++index;
  }
  AddGroup(tr("Instrumente Hinzufügen"), addGrid);
  AddSeparator();

  auto* tools = new QVBoxLayout;
  tools->setSpacing(3);
  auto* channels = NewButton(tr("Kanalliste"), "Button6");
  auto* background = NewButton(tr("Hintergrund"), "Button7");
  connect(channels, &QPushButton::clicked, this, &TEditPage::ChannelListClicked);
  connect(background, &QPushButton::clicked, this, [&runSheet] { runSheet.ShowBackground(); });
  tools->addWidget(channels);
  tools->addWidget(background);
  AddGroup(tr("Hilfsmittel"), tools);
  EndRow();
}
