#pragma once

#include <QWidget>

#include <cstdint>

#include "workspace/EditGeometry.h"

class TEditMode;

// One of the eight resize handles around a single selected instrument: a small
// square on a corner or the middle of an edge. Pressing and dragging it hands
// the pointer to edit mode, which resizes the instrument.
class TSizeHandle : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 7;
  static constexpr std::uint32_t kOutlineColor = 0x404040;

  TSizeHandle(QWidget* canvas, EditGeometry::THandle handle, TEditMode& mode);

  EditGeometry::THandle Handle() const { return FHandle; }
  // Centred on the handle's point of bounds.
  void PlaceOn(const QRect& bounds);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint CanvasPos(const QMouseEvent* event) const;

  EditGeometry::THandle FHandle;
  TEditMode& FMode;
};
