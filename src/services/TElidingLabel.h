#pragma once

#include <QLabel>

// A one-line label that shortens its text with "…" where it is too narrow,
// instead of cutting letters at its edge; text() stays whole. ElideLeft keeps
// the end of a long path in view.
class TElidingLabel final : public QLabel {
 public:
  TElidingLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent);

  // The text as drawn at the label's present width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::TextElideMode FMode;
};
