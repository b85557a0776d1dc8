/*
 * Builds the five tool-row buttons and the status display as children of a window, then keeps
 * their tooltips and positions current. The constructor must run first, since NameShortcut and
 * Place index the button array by the Button enum and use the status display it creates.
 */
#include "app/TToolRow.h"

#include <QColor>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPixmap>
#include <QStringList>

#include "app/Glyphs.h"
#include "app/TIconButton.h"
#include "app/TStatusDisplay.h"

TToolRow::TToolRow(QWidget* window, const QColor& alpha) {
  using Maker = QPixmap (*)(int, const QColor&);
  // The three arrays share one index: entry i of each belongs to the button with Button value i,
  // so kAbout uses index 4.
  const Maker makers[5] = {Glyphs::NewProject, Glyphs::OpenProject, Glyphs::SaveProjectAs, Glyphs::SaveProject,
                           Glyphs::About};
  const char* names[5] = {"IconButton1", "IconButton2", "IconButton3", "IconButton4", "IconButton5"};
  const char* tips[5] = {
      QT_TRANSLATE_NOOP("TToolRow", "Neues Projekt"), QT_TRANSLATE_NOOP("TToolRow", "Projekt öffnen"),
      QT_TRANSLATE_NOOP("TToolRow", "Projekt speichern unter"), QT_TRANSLATE_NOOP("TToolRow", "Projekt speichern"),
      QT_TRANSLATE_NOOP("TToolRow", "Über Orvana")};
  for (int i = 0; i < 5; ++i) {
    auto* button = new TIconButton(window);
    button->setObjectName(QString::fromLatin1(names[i]));
    button->setToolTip(QCoreApplication::translate("TToolRow", tips[i]));
    button->resize(kIconSize + 2, kIconSize + 2);
    button->SetAlpha(alpha);
    button->SetPicture(makers[i](64, alpha));
    FButtons[i] = button;
  }
  FStatus = std::make_unique<TStatusDisplay>(window);
}

TToolRow::~TToolRow() = default;

void TToolRow::NameShortcut(Button button, const QKeySequence& key) {
  TIconButton* b = FButtons[button];
  QString tip = b->toolTip();
  // Cutting at the first " (" drops a key named by an earlier call, so a second call replaces it
  // instead of adding another. "Projekt öffnen (Strg+O)" first goes back to "Projekt öffnen". An
  // empty key leaves the bare tip.
  const int open = tip.indexOf(QStringLiteral(" ("));
  if (open >= 0) tip.truncate(open);
  if (!key.isEmpty()) tip += QStringLiteral(" (") + GermanKeyText(key) + QLatin1Char(')');
  b->setToolTip(tip);
}

QString TToolRow::GermanKeyText(const QKeySequence& key) {
  // Only whole parts are replaced. A "+" key splits into empty parts that join back, so "Ctrl++"
  // gives "Strg++".
  QStringList parts = key.toString(QKeySequence::PortableText).split(QLatin1Char('+'));
  for (QString& part : parts) {
    if (part == QLatin1String("Ctrl"))
      part = QCoreApplication::translate("TToolRow", "Strg");
    else if (part == QLatin1String("Shift"))
      part = QCoreApplication::translate("TToolRow", "Umschalt");
    else if (part == QLatin1String("Del"))
      part = QCoreApplication::translate("TToolRow", "Entf");
  }
  return parts.join(QLatin1Char('+'));
}

void TToolRow::Place(int width, int statusMinLeft, int statusRight) {
  // Buttons kNew to kSave sit 29 pixels apart from x = 2, at 2, 31, 60 and 89.
  for (int i = kNew; i <= kSave; ++i) FButtons[i]->move(2 + i * (kIconSize + 3), 1);
  FButtons[kAbout]->move(width - kIconSize - 6, 1);
  FStatus->Place(statusMinLeft, statusRight);
}
