/*
 * Moves one instrument through the clipboard as the section text the project-file engine writes
 * for it, offered under a MIME type and a format name. Paste hands that text back to the engine,
 * which creates the instrument on the target sheet through the run sheet. FStream keeps the
 * payload of the last copy or paste.
 */
#include "workspace/TCopyPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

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
  // The same bytes go under both names; Paste prefers the MIME type when both are present.
  data->setData(QString::fromLatin1(kMimeType), bytes);
  data->setData(QString::fromLatin1(kFormatName), bytes);
  // The clipboard takes ownership of the QMimeData object.
  QApplication::clipboard()->setMimeData(data);
  return true;
}

TOVElement* TCopyPaste::Paste(TSheet& target) {
  // Clearing it first means a paste that fails before reading the bytes leaves Stream empty.
  FStream.clear();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr) return nullptr;
  const QString format = data->hasFormat(QString::fromLatin1(kMimeType))     ? QString::fromLatin1(kMimeType)
                         : data->hasFormat(QString::fromLatin1(kFormatName)) ? QString::fromLatin1(kFormatName)
                                                                             : QString();
  if (format.isEmpty()) return nullptr;
  const QByteArray bytes = data->data(format);
  // Both size bounds are checked before any bytes are copied or parsed.
  if (static_cast<std::size_t>(bytes.size()) < kMinPayload) {
    DebugLog("Stream: No Data");
    return nullptr;
  }
  if (static_cast<std::size_t>(bytes.size()) > kMaxPayload) return nullptr;
  FStream.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // Sections rejected by FIsInstrumentSet create nothing; accepted ones are created on target.
  TFLObject* created = FEngine.LoadSetText(
      FStream, FIsInstrumentSet, [this, &target](const TFLSet& set) { return FSheets.CreateFromSection(set, target); });
  auto* element = dynamic_cast<TOVElement*>(created);
  // A created object that is not a TOVElement counts as a failed paste.
  if (element == nullptr) return nullptr;
  element->SetX(0);
  element->SetY(0);
  return element;
}
