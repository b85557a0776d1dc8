/*
 * Tests the path helpers around the project folder: taking the folder from a file name, making
 * names relative to and absolute from the folder set with SetProjectDir, cutting extensions, and
 * rebasing a stored name from one folder to another. The folder is shared state, so
 * ProjectDirScope sets it for one case and clears it again, and no case inherits another's folder.
 * Each test walks a table of cases under SCOPED_TRACE, so a failure names the input that caused
 * it.
 */
#include <gtest/gtest.h>

#include "project/ProjectPaths.h"

namespace {

// Sets the project folder for one test and clears it afterwards.
struct ProjectDirScope {
  // Takes the folder by value and moves it into SetProjectDir.
  explicit ProjectDirScope(std::string dir) { SetProjectDir(std::move(dir)); }
  // Clears the folder with an empty string, so a later case or test does not see this one's
  // folder.
  ~ProjectDirScope() { SetProjectDir({}); }
};

// The cases expect both separators to count and dots in folder names to be ignored, with the
// trailing separator kept. For example, "C:\\Daten.alt\\Anlage.orvn" cuts after the last backslash
// and gives "C:\\Daten.alt\\". A name with no separator gives an empty folder.
TEST(ProjectPaths, FolderIsEverythingUpToTheLastSeparator) {
  struct Case {
    const char* path;
    const char* dir;
  } cases[] = {
      {"C:\\Daten\\Anlage.orvn", "C:\\Daten\\"},
      {"C:\\Daten.alt\\Anlage.orvn", "C:\\Daten.alt\\"},
      {"/home/max.muster/Anlage.orvn", "/home/max.muster/"},
      {"/home/max/Anlage", "/home/max/"},
      {"/home/max\\mixed/x.png", "/home/max\\mixed/"},
      {"Anlage.orvn", ""},
      {"", ""},
      {"/", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtractProjectDir(c.path), c.dir);
  }
}

// Only a file directly inside the folder loses its prefix; a file in a subfolder keeps its full
// name. Names with a root, a drive letter or a double-backslash prefix pass through both calls
// unchanged, "../../x" is appended without being resolved, and with an empty folder every name
// comes back as given.
TEST(ProjectPaths, RelativeAndAbsoluteNamesFollowTheProjectFolder) {
  struct Case {
    const char* projectDir;
    const char* path;
    const char* relative;
    const char* absolute;
  } cases[] = {
      {"C:\\Daten\\", "C:\\Daten\\bild.png", "bild.png", "C:\\Daten\\bild.png"},
      {"C:\\Daten\\", "C:\\Andere\\bild.png", "C:\\Andere\\bild.png", "C:\\Andere\\bild.png"},
      {"C:\\Daten\\", "bild.png", "bild.png", "C:\\Daten\\bild.png"},
      {"C:\\Daten\\", "", "", ""},
      {"C:\\Daten\\", "C:\\Users\\max\\bild.png", "C:\\Users\\max\\bild.png", "C:\\Users\\max\\bild.png"},
      {"C:\\Daten\\", "d:bild.png", "d:bild.png", "d:bild.png"},
      {"C:\\Daten\\", "\\\\server\\share\\bild.png", "\\\\server\\share\\bild.png", "\\\\server\\share\\bild.png"},
      {"/home/max.muster/", "/home/max.muster/bild.png", "bild.png", "/home/max.muster/bild.png"},
      {"/home/max.muster/", "/home/max.muster/sub/bild.png", "/home/max.muster/sub/bild.png",
       "/home/max.muster/sub/bild.png"},
      {"/home/max.muster/", "bilder/bild.png", "bilder/bild.png", "/home/max.muster/bilder/bild.png"},
      {"/home/max.muster/", "../../x", "../../x", "/home/max.muster/../../x"},
      {"", "record.dat", "record.dat", "record.dat"},
      {"", "/tmp/record.dat", "/tmp/record.dat", "/tmp/record.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.projectDir) + " | " + c.path);
    // The scope is built inside the loop, so each case starts from its own folder and clears it
    // before the next case.
    ProjectDirScope scope(c.projectDir);
    EXPECT_EQ(ProjectDir(), c.projectDir);
    EXPECT_EQ(MakeRelative(c.path), c.relative);
    EXPECT_EQ(MakeAbsolute(c.path), c.absolute);
  }
}

// Only the text after the last dot goes: "Anlage.v2.orvn" keeps ".v2", and a name that is only an
// extension becomes empty.
TEST(ProjectPaths, StripExtensionCutsAtTheLastDot) {
  EXPECT_EQ(StripExtension("Anlage.orvn"), "Anlage");
  EXPECT_EQ(StripExtension("Anlage.v2.orvn"), "Anlage.v2");
  EXPECT_EQ(StripExtension("Anlage"), "Anlage");
  EXPECT_EQ(StripExtension(".orvn"), "");
  EXPECT_EQ(StripExtension(""), "");
}

}  // namespace

// A stored name still names the same file after the project moved folder.
TEST(ProjectPaths, RebasePathKeepsTheFileWhenTheFolderChanges) {
  // A relative name is read against the old folder and then made relative to the new one when it
  // lies below it. Otherwise it comes back absolute, as in the first case, where the new folder is
  // a sibling. Folders without a trailing separator give the same result, "../" and "./" steps are
  // folded away, and absolute, drive-letter or empty names are left alone.
  struct Case {
    const char* path;
    const char* from;
    const char* to;
    const char* rebased;
  } cases[] = {
      {"bild.png", "/home/max/demo/", "/home/max/kopie/", "/home/max/demo/bild.png"},
      {"bilder/a.png", "/home/max/demo/", "/home/max/", "demo/bilder/a.png"},
      {"bilder/a.png", "/home/max/demo", "/home/max", "demo/bilder/a.png"},
      {"../geteilt/a.png", "/home/max/demo/", "/home/max/", "geteilt/a.png"},
      {"./a.png", "/home/max/demo/", "/home/max/demo/", "a.png"},
      {"a.png", "/home/max/demo/", "/", "home/max/demo/a.png"},
      {"/tmp/a.png", "/home/max/demo/", "/home/max/kopie/", "/tmp/a.png"},
      {"C:\\Bilder\\a.png", "/home/max/demo/", "/home/max/kopie/", "C:\\Bilder\\a.png"},
      {"", "/home/max/demo/", "/home/max/kopie/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " | " + c.from + " -> " + c.to);
    EXPECT_EQ(RebasePath(c.path, c.from, c.to), c.rebased);
  }
}
