#pragma once

#include <QStringList>

// Serial devices the user typed that the system does not list among its
// serial ports: pseudo-terminals (/dev/pts/3) and links to them (a link such
// as /tmp/ttyV0 that a bridge program made). The last kMaxSerialLinks are kept
// in the user's settings, most recent first, so that the serial page lists
// them again while they exist.
inline constexpr int kMaxSerialLinks = 8;

// links with name in front, an older copy of it removed, cut to
// kMaxSerialLinks.
QStringList WithSerialLinkFirst(QStringList links, const QString& name);

// Keeps name when it leads (through links) to a character device that is not
// among present, the serial ports the system lists.
void RememberSerialLink(const QString& name, const QStringList& present);

// The kept names that still lead to a character device and are not among
// present, most recent first.
QStringList PresentSerialLinks(const QStringList& present);
