/*
 * Shows a fixed-width panel with a bold title above a column of flat buttons. SetFiles rebuilds
 * the column from scratch, and each button emits Picked with its full path.
 */
#include "app/TRecentPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/ToolkitConversions.h"

TRecentPanel::TRecentPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("RecentPanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  SetPaletteColor(this, QPalette::Window, ToQColor(kColor));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->setSpacing(2);
  auto* title = new QLabel(tr("Zuletzt geöffnet"), this);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  layout->addWidget(title);
  FList = new QVBoxLayout;
  FList->setSpacing(0);
  layout->addLayout(FList);
  setFixedWidth(kWidth);
}

void TRecentPanel::SetFiles(const QStringList& files) {
  FFiles = files;
  // The old buttons are taken out and deleted first, so calling SetFiles again replaces the list
  // rather than adding to it.
  while (QLayoutItem* item = FList->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  int index = 0;
  for (const QString& file : files) {
    // The name and its folder, so that two projects of one name differ.
    const QFileInfo info(file);
    // For example, /home/u/lab/motor.v2.ovp shows as "motor.v2  (lab)".
    auto* button = new QPushButton(
        QStringLiteral("%1  (%2)").arg(info.completeBaseName(), QFileInfo(info.absolutePath()).fileName()), this);
    // The names run RecentFile0, RecentFile1 and so on, in list order.
    button->setObjectName(QStringLiteral("RecentFile%1").arg(index++));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 4px; }"));
    button->setToolTip(QDir::toNativeSeparators(file));
    connect(button, &QPushButton::clicked, this, [this, file] { emit Picked(file); });
    FList->addWidget(button);
  }
  // Resizes the panel to fit the new number of buttons.
  adjustSize();
}
