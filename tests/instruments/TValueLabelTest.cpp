#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "../support/TestInstrumentHost.h"
#include "InstrumentTestSupport.h"
#include "instruments/TFrameShape.h"
#include "instruments/TGlyphTiles.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TValueLabel.h"
#include "services/ToolkitConversions.h"

namespace {

struct LabelCase {
  const char* name;
  QString text;
  int pointSize;
  bool bold;
  bool italic;
  Qt::Alignment alignment;
  QSize size;
  QColor pen;
  QColor back;
  bool tiles;  // whether the glyph tiles can draw it (else QLabel does)
};

void Configure(QWidget& label, const LabelCase& c) {
  QFont font = label.font();
  font.setPointSize(c.pointSize);
  font.setBold(c.bold);
  font.setItalic(c.italic);
  label.setFont(font);
  SetPaletteColor(&label, QPalette::WindowText, c.pen);
  label.setGeometry(QRect(QPoint(30, 7), c.size));
}

// What the screen shows of a widget: its window's backing store, cut to it.
QImage OnScreen(const QWidget& widget) {
  const QPixmap window = widget.screen()->grabWindow(widget.window()->winId());
  return window.toImage().copy(QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()));
}

}  // namespace

// The value label shows on the screen exactly what a QLabel on its
// background shows, whether it draws from glyph tiles or as QLabel does: the
// tiles serve plain texts, the rest (kerned pairs, blanks, right-to-left
// text, text left of the device's origin) falls back. Each label lies 30
// pixels from its window's left edge, so a text that overflows to the left
// may still lie right of the device's origin.
TEST(TValueLabel, ShowsWhatALabelOnItsBackgroundShows) {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  const QSize wide(120, 30);
  const LabelCase cases[] = {
      {"number", "13,3", 16, false, false, right, wide, Qt::black, Qt::white, true},
      {"digits", "-1234567890,5", 12, false, false, right, wide, Qt::black, Qt::white, true},
      {"unit", QString::fromUtf8("21,75°C"), 16, false, false, right, wide, QColor(0, 0, 128), QColor(255, 255, 200),
       true},
      {"words", "NaN Inf", 16, false, false, right, wide, Qt::black, Qt::white, false},
      {"infinity", "-Inf", 16, false, false, right, wide, Qt::black, Qt::white, true},
      {"overhang", "0f", 16, false, false, right, wide, Qt::black, Qt::white, true},
      {"exponent", "1,5E-7", 9, false, false, right, wide, Qt::red, Qt::white, true},
      {"bold", "987,65", 20, true, false, right, wide, Qt::white, QColor(0, 90, 0), true},
      {"italic", "777,1", 16, false, true, right, wide, Qt::black, Qt::white, false},
      {"left", "42", 16, false, false, Qt::AlignLeft | Qt::AlignVCenter, wide, Qt::black, Qt::white, true},
      {"centred", "4,25", 16, false, false, Qt::AlignHCenter | Qt::AlignVCenter, wide, Qt::black, Qt::white, true},
      {"centred odd", "4,2", 15, false, false, Qt::AlignHCenter | Qt::AlignVCenter, QSize(77, 19), Qt::black, Qt::white,
       true},
      {"overflows left", "123456", 16, false, false, right, QSize(60, 30), Qt::black, Qt::white, true},
      {"overflows far", "123456789012345678", 16, false, false, right, QSize(60, 30), Qt::black, Qt::white, false},
      {"low", "8,5", 16, false, false, right, QSize(80, 12), Qt::black, Qt::white, true},
      {"kerned", "AVATAR", 16, false, false, right, wide, Qt::black, Qt::white, false},
      {"right to left", QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"), 16, false, false, right, wide, Qt::black,
       Qt::white, false},
      {"empty", "", 16, false, false, right, wide, Qt::black, Qt::white, false},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget plainWindow;
    plainWindow.resize(200, 50);
    QLabel plain(&plainWindow);
    Configure(plain, c);
    plain.setAlignment(c.alignment);
    plain.setMargin(0);
    plain.setIndent(0);
    plain.setTextFormat(Qt::PlainText);
    plain.setText(c.text);
    plain.setAutoFillBackground(true);
    SetPaletteColor(&plain, QPalette::Window, c.back);
    QWidget valueWindow;
    valueWindow.resize(200, 50);
    TValueLabel value(c.text, &valueWindow);
    Configure(value, c);
    value.SetAlignment(c.alignment);
    value.SetBackground(c.back);
    plainWindow.show();
    valueWindow.show();
    QApplication::processEvents();
    EXPECT_EQ(OnScreen(value), OnScreen(plain));
    EXPECT_EQ(value.PaintedFromTiles(), c.tiles);
  }
}

// Tiles for every sub-pixel position a centred text can take stay within
// their bound, and what is drawn after the set was emptied is still what
// drawText draws, in either image format, moved by the offset.
TEST(TGlyphTiles, TileCountStaysBounded) {
  QFont font = QApplication::font();
  font.setPointSize(17);
  const QString digits = "0123456789,-";
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    const auto tiles = TGlyphTiles::For({font, Qt::black, Qt::white, format, 96, 96});
    ASSERT_NE(tiles, nullptr);
    ASSERT_TRUE(tiles->Usable());
    QImage image(400, 40, format);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    for (int width = 200; width < 400; ++width) {
      for (int height = 30; height < 40; ++height) {
        const QRect rect(0, 0, width, height);
        ASSERT_TRUE(tiles->Draw(image, QPoint(0, 0), rect, Qt::AlignHCenter | Qt::AlignVCenter, digits, rect));
        EXPECT_LE(tiles->TileCount(), TGlyphTiles::kMaxTiles + digits.size());
      }
    }
    QImage expected = image;
    expected.fill(Qt::white);
    const QRect rect(7, 2, 333, 37);
    {
      QPainter painter(&expected);
      painter.setFont(font);
      painter.drawText(rect.translated(5, 1), Qt::AlignHCenter | Qt::AlignVCenter, digits);
    }
    image.fill(Qt::white);
    ASSERT_TRUE(tiles->Draw(image, QPoint(5, 1), rect, Qt::AlignHCenter | Qt::AlignVCenter, digits, rect));
    EXPECT_EQ(image, expected);
  }
}

// A new value repaints the value label alone: nothing beneath it (the frame,
// the sheet) is painted again, and the label shows the instrument's colours.
TEST(TValueLabel, NewValueRepaintsTheLabelAlone) {
  SeparatorScope comma{','};
  TestInstrumentHost panel;
  QWidget sheet;
  sheet.resize(300, 100);
  auto* display = new TOVNumericDisp(&sheet, panel);
  display->SetBackColor(0x00FFFF);  // yellow ($00BBGGRR)
  TFontDesc font = display->Font();
  font.Color = 0x800000;  // navy
  display->SetFont(font);
  sheet.show();
  QApplication::processEvents();

  struct PaintCounter : QObject {
    int frame = 0;
    int sheet = 0;
    QWidget* frameWidget = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++(watched == frameWidget ? frame : sheet);
      return false;
    }
  } counter;
  counter.frameWidget = display->Frame();
  display->Frame()->installEventFilter(&counter);
  sheet.installEventFilter(&counter);
  display->SetValue(1234.5);
  display->UpdateView();
  QApplication::processEvents();
  EXPECT_EQ(display->ValueCaption(), "1234,5");
  EXPECT_EQ(counter.frame, 0);
  EXPECT_EQ(counter.sheet, 0);

  const QImage image = display->grab().toImage();
  const QRect label = display->ValueLabel()->geometry();
  EXPECT_EQ(image.pixelColor(label.left(), label.top()), QColor(Qt::yellow));
  bool navy = false;
  for (int x = label.left(); x <= label.right() && !navy; ++x)
    navy = image.pixelColor(x, label.center().y()) == QColor(0, 0, 0x80);
  EXPECT_TRUE(navy);
}

namespace {

struct ShownLabel {
  QWidget window;
  TValueLabel* label;
  explicit ShownLabel(const QString& text) : label(new TValueLabel(text, &window)) {
    window.resize(220, 60);
    QFont font = label->font();
    font.setPointSize(16);
    label->setFont(font);
    label->setGeometry(20, 10, 160, 36);
    label->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->SetBackground(QColor(255, 255, 220));
    window.show();
    QApplication::processEvents();
  }
};

}  // namespace

// A new text repaints only the glyphs that changed, and the screen then shows
// what a label painted once with that text shows: through a change of one
// digit, of the length, to a text only QLabel can draw, to none and back.
TEST(TValueLabel, NewTextRepaintsOnlyChangedGlyphs) {
  ShownLabel shown("12345,6");
  struct AreaWatch : QObject {
    QRect area;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) area |= static_cast<QPaintEvent*>(event)->rect();
      return false;
    }
  } watch;
  shown.label->installEventFilter(&watch);
  const struct {
    const char* text;
    int widest;  // of the area painted again
  } steps[] = {{"12345,7", 25}, {"12346,7", 45}, {"9", 160}, {"-98765,4321", 160}, {"-98765,4322", 25}, {"12 V", 160},
               {"13,3", 160},   {"", 160},       {"0", 160}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    watch.area = QRect();
    shown.label->SetText(step.text);
    QApplication::processEvents();
    EXPECT_LE(watch.area.width(), step.widest);
    ShownLabel fresh(step.text);
    EXPECT_EQ(OnScreen(*shown.label), OnScreen(*fresh.label));
  }
}

// A screen reader reads the value as it reads a label: a static text named by
// the value.
TEST(TValueLabel, ReadsAsAStaticText) {
  QWidget window;
  auto* label = new TValueLabel("13,3", &window);
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(label);
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(access->role(), QAccessible::StaticText);
  EXPECT_EQ(access->text(QAccessible::Name), "13,3");
  label->SetText("-7,25");
  EXPECT_EQ(access->text(QAccessible::Name), "-7,25");
}
