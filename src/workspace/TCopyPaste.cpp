#include "workspace/TCopyPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>
#include <utility>

#include "core/DebugLog.h"
#include "instruments/TOVElement.h"
#include "project/TFileLoad.h"
#include "workspace/TRunSheet.h"

TCopyPaste::TCopyPaste(TFileLoad& engine, std::function<bool(const TFLSet&)> isInstrumentSet, TRunSheet& sheets)
    : FEngine(engine), FIsInstrumentSet(std::move(isInstrumentSet)), FSheets(sheets) {}

bool TCopyPaste::Copy(const TOVElement& element) {
  if (element.FileSet() == nullptr) return false;
  FStream = FEngine.SaveSetText(*element.FileSet(), element);
  const QByteArray bytes(FStream.data(), static_cast<qsizetype>(FStream.size()));
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kMimeType), bytes);
  data->setData(QString::fromLatin1(kFormatName), bytes);
  QApplication::clipboard()->setMimeData(data);
  return true;
}

TOVElement* TCopyPaste::Paste(TSheet& target, std::optional<QPoint> at) {
  FStream.clear();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr) return nullptr;
  const QString format = data->hasFormat(QString::fromLatin1(kMimeType))     ? QString::fromLatin1(kMimeType)
                         : data->hasFormat(QString::fromLatin1(kFormatName)) ? QString::fromLatin1(kFormatName)
                                                                             : QString();
  if (format.isEmpty()) return nullptr;
  const QByteArray bytes = data->data(format);
  if (static_cast<std::size_t>(bytes.size()) < kMinPayload) {
    DebugLog("Stream: No Data");
    return nullptr;
  }
  if (static_cast<std::size_t>(bytes.size()) > kMaxPayload) return nullptr;
  FStream.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  TFLObject* created = FEngine.LoadSetText(
      FStream, FIsInstrumentSet, [this, &target](const TFLSet& set) { return FSheets.CreateFromSection(set, target); });
  auto* element = dynamic_cast<TOVElement*>(created);
  if (element == nullptr) return nullptr;
  FPastesInRow = FStream == FLastPasted ? FPastesInRow + 1 : 1;
  FLastPasted = FStream;
  // The setters refuse a place beyond the largest coordinate: the copy then
  // stays where the original was.
  const QPoint place = at ? *at : element->pos() + QPoint(kPasteOffset, kPasteOffset) * FPastesInRow;
  element->SetX(std::min(place.x(), TOVElement::kMaxCoordinate));
  element->SetY(std::min(place.y(), TOVElement::kMaxCoordinate));
  return element;
}
