/*
 * Keeps a short list of serial device names typed on the serial page that the system does not
 * list, in the user's settings. RememberSerialLink files a name in front through
 * WithSerialLinkFirst, and PresentSerialLinks reads the list back, keeping only names that still
 * lead to a character device.
 */
#include "portwidgets/SerialLinks.h"

#include <QSettings>

#include <filesystem>
#include <system_error>

namespace {

const QString kKey = QStringLiteral("SerielleVerknuepfungen");

QSettings UserSettings() { return QSettings(QSettings::UserScope, QStringLiteral("Orvana"), QStringLiteral("Orvana")); }

// A terminal a serial port can open; a vanished link target, a folder or a
// regular file is none.
bool IsCharacterDevice(const QString& name) {
  std::error_code error;
  // The error_code overload reports a missing path as false instead of throwing, and the check
  // follows links to their target.
  return !name.isEmpty() && std::filesystem::is_character_file(name.toStdString(), error);
}

}  // namespace

QStringList WithSerialLinkFirst(QStringList links, const QString& name) {
  // For links [a, b, c] and name c the result is [c, a, b]; a ninth entry falls off the end.
  links.removeAll(name);
  links.prepend(name);
  return links.mid(0, kMaxSerialLinks);
}

void RememberSerialLink(const QString& name, const QStringList& present) {
  if (present.contains(name) || !IsCharacterDevice(name)) return;
  QSettings settings = UserSettings();
  settings.setValue(kKey, WithSerialLinkFirst(settings.value(kKey).toStringList(), name));
}

QStringList PresentSerialLinks(const QStringList& present) {
  QStringList links;
  for (const QString& name : UserSettings().value(kKey).toStringList().mid(0, kMaxSerialLinks))
    if (!present.contains(name) && IsCharacterDevice(name)) links << name;
  return links;
}
