/*
 * Checks the rules that decide where an output file may be written. ResolveWriteTarget turns a
 * name into a path with links and dots resolved, and flags it as inside the project folder or
 * hidden. LookAtFile names an existing file's kind from its first line. MayWriteOver and
 * JudgeWrite turn kind, place and the user's choice into a verdict. TWriteGate remembers the
 * user's answers and choices across calls to Open, and moves a writer's own earlier file aside
 * under a stamped name. The fixtures build a scratch tree of folders and links for these calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include "../support/ScratchFolder.h"
#include "project/TWriteGate.h"
#include "project/WritePolicy.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder "base" holding a project folder "proj" and a folder "out"
// beside it, removed afterwards.
struct WriteFolders : ::testing::Test {
  void SetUp() override {
    // An empty base means the scratch folder could not be made, and every path below would be
    // wrong.
    ASSERT_FALSE(base.empty());
    fs::create_directories(project);
    fs::create_directories(out);
  }

  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary);
    stream << bytes;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }
  TWriteTarget TargetIn(const fs::path& folder, const std::string& name) const {
    // Absolute names are used as they are, relative ones are joined to the folder. The folder goes
    // in with a trailing slash, the form of a project folder; an empty second argument means the
    // working folder, as the test below shows.
    return ResolveWriteTarget(fs::path(name).is_absolute() ? name : (folder / name).string(), folder.string() + "/");
  }

  // Members are initialised in declaration order, so scratch must come before base, and base
  // before project and out.
  ScratchFolder scratch{"orvana-write"};
  fs::path base = scratch.Path();
  fs::path project = base / "proj";
  fs::path out = base / "out";
};

// Besides, links in the project folder: one out of it, one to a file not
// there yet, a loop; and a link to the project folder.
struct WriteTargets : WriteFolders {
  void SetUp() override {
    WriteFolders::SetUp();
    fs::create_directories(project / "sub");
    fs::create_directories(project / ".versteckt");
    fs::create_directories(base / ".cfg" / "proj");
    // raus leads out of the project, ins-leere names a file not yet in out, kreis1 and kreis2
    // point at each other, and zum-projekt is a second way into the project.
    fs::create_directory_symlink(out, project / "raus");
    fs::create_symlink(out / "neu.dat", project / "ins-leere");
    fs::create_symlink(project / "kreis2", project / "kreis1");
    fs::create_symlink(project / "kreis1", project / "kreis2");
    fs::create_directory_symlink(project, base / "zum-projekt");
  }
};

}  // namespace

// Where a name lands once "..", "." and links are resolved, and whether the
// project may write there on its own.
TEST_F(WriteTargets, NamesAreJudgedWhereTheyLeadAfterLinksAndDots) {
  // Dots are applied after links are followed: "raus/../rec.dat" first becomes out/../rec.dat and
  // so lands in base, not back in the project. Hidden is judged only on the part after the project
  // folder, so a project inside ".cfg" is not hidden, while "../.profile" is hidden and outside.
  // The folder itself ("."), and a loop, count as outside.
  const struct {
    const char* name;
    fs::path folder;  // the project's folder
    std::string file;
    fs::path path;
    bool inside, hidden;
  } cases[] = {
      {"a bare name", project, "rec.dat", project / "rec.dat", true, false},
      {"a detour inside", project, "sub/../rec.dat", project / "rec.dat", true, false},
      {"one folder up", project, "../victim.txt", base / "victim.txt", false, false},
      {"an absolute path elsewhere", project, (out / "abs.dat").string(), out / "abs.dat", false, false},
      {"a linked folder pointing out", project, "raus/rec.dat", out / "rec.dat", false, false},
      {"up from inside a linked folder", project, "raus/../rec.dat", base / "rec.dat", false, false},
      {"a link to a file not there yet", project, "ins-leere", out / "neu.dat", false, false},
      {"a hidden file", project, ".rec.dat", project / ".rec.dat", true, true},
      {"a hidden folder", project, ".versteckt/rec.dat", project / ".versteckt" / "rec.dat", true, true},
      {"a hidden file outside", project, "../.profile", base / ".profile", false, true},
      {"a loop of links", project, "kreis1", project / "kreis1", false, false},
      {"a project in a hidden folder", base / ".cfg" / "proj", "rec.dat", base / ".cfg" / "proj" / "rec.dat", true,
       false},
      {"a project reached through a link", base / "zum-projekt", "rec.dat", project / "rec.dat", true, false},
      {"the project folder itself", project, ".", project, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TWriteTarget target = TargetIn(c.folder, c.file);
    // A loop has no end point to compare, so only its flags are checked.
    if (std::string(c.name) != "a loop of links") {
      EXPECT_EQ(target.Path, c.path.string());
    }
    EXPECT_EQ(target.Inside, c.inside);
    EXPECT_EQ(target.Hidden, c.hidden);
  }
}

// Without a project file the working folder is the one a panel may write to.
TEST_F(WriteFolders, WithoutAProjectFolderTheWorkingFolderCounts) {
  const fs::path previous = fs::current_path();
  // The working folder is process-wide, so it is set back before any expectation can stop the
  // test.
  fs::current_path(project);
  const TWriteTarget inside = ResolveWriteTarget("rec.dat", "");
  const TWriteTarget outside = ResolveWriteTarget("../victim.txt", "");
  fs::current_path(previous);
  EXPECT_EQ(inside.Path, (project / "rec.dat").string());
  EXPECT_TRUE(inside.Inside);
  EXPECT_EQ(outside.Path, (base / "victim.txt").string());
  EXPECT_FALSE(outside.Inside);
}

// A file's first line tells what it is; only regular files are read.
TEST_F(WriteFolders, FilesAreKnownByTheirFirstLine) {
  // A recording starts with "sep=;" or a line beginning "--- "; a capture starts with "# Orvana
  // capture", either alone or followed by a space and more words. "captured", an empty first line,
  // a date line that does not start the line, and a first line of 304 characters are all foreign.
  const struct {
    const char* name;
    std::string bytes;
    TFileLook look;
  } cases[] = {
      {"empty", "", TFileLook::Empty},
      {"csv recording", "sep=;\r\n--- 14.12.2024 10:58:03 ---\r\n1;2;\r\n", TFileLook::Recording},
      {"plain recording", "--- 14.12.2024 10:58:03 ---\r\n1 2\r\n", TFileLook::Recording},
      {"recording cut after its date line", "--- 14.12.2024 10:58:03 ---", TFileLook::Recording},
      {"capture", "# Orvana capture\n#1F2;\n", TFileLook::Capture},
      {"stream capture", "# Orvana capture 1 stream\n0\t#1F2;\n", TFileLook::Capture},
      {"datagram capture", "# Orvana capture 1 datagram\r\n", TFileLook::Capture},
      {"a capture of a later version", "# Orvana capture 2 stream\n", TFileLook::Capture},
      {"a comment that only begins like one", "# Orvana captured this\n", TFileLook::Foreign},
      {"shell start-up file", "# ~/.bashrc\nalias ll='ls -l'\n", TFileLook::Foreign},
      {"key list", "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAI user@host\n", TFileLook::Foreign},
      {"a date line inside a longer line", "x --- 14.12.2024 ---\n", TFileLook::Foreign},
      {"an empty first line", "\r\nsep=;\r\n", TFileLook::Foreign},
      {"a first line too long to be one", std::string(300, '-') + " ---\n", TFileLook::Foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = project / "probe.dat";
    // The same probe file is overwritten for each case.
    Write(file, c.bytes);
    EXPECT_EQ(LookAtFile(file.string()), c.look);
  }
  EXPECT_EQ(LookAtFile((project / "missing.dat").string()), TFileLook::Missing);
  EXPECT_EQ(LookAtFile((project / "missing" / "x.dat").string()), TFileLook::Missing);
  // A folder is not a file, while a path whose folder is missing counts as missing.
  EXPECT_EQ(LookAtFile(project.string()), TFileLook::NotAFile);
  // A pipe without a writer would block a reader: it is not opened.
  ASSERT_EQ(::mkfifo((project / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(LookAtFile((project / "pipe").string()), TFileLook::NotAFile);
}

TEST(WritePolicy, AWriterWritesOverNothingButItsOwnKind) {
  const struct {
    TFileLook look;
    bool recording, capture;  // may a recorder, may a capture write over it
  } cases[] = {
      {TFileLook::Missing, true, true},  {TFileLook::Empty, true, true},     {TFileLook::Recording, true, false},
      {TFileLook::Capture, false, true}, {TFileLook::Foreign, false, false}, {TFileLook::NotAFile, true, true},
  };
  for (const auto& c : cases) {
    // The enum is printed as its number so a failing case can be found.
    SCOPED_TRACE(static_cast<int>(c.look));
    EXPECT_EQ(MayWriteOver(c.look, TFileKind::Recording), c.recording);
    EXPECT_EQ(MayWriteOver(c.look, TFileKind::Capture), c.capture);
  }
}

TEST(WritePolicy, OnlyAChosenFileMayLieOutsideOrHidden) {
  const struct {
    bool inside, hidden, chosen;
    TWriteVerdict verdict;
  } cases[] = {
      {true, false, false, TWriteVerdict::Write}, {false, false, false, TWriteVerdict::Ask},
      {true, true, false, TWriteVerdict::Refuse}, {false, true, false, TWriteVerdict::Refuse},
      {false, false, true, TWriteVerdict::Write}, {false, true, true, TWriteVerdict::Write},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.inside << c.hidden << c.chosen);
    // The braces build a TWriteTarget of Path, Inside and Hidden; the path itself plays no part in
    // the verdict here.
    EXPECT_EQ(JudgeWrite({"/x", c.inside, c.hidden}, c.chosen), c.verdict);
  }
}

// The gate a writer passes before it writes: consent for what lies outside,
// the user's choice for what is hidden, and never over a file of another kind.
TEST_F(WriteFolders, TheGateLetsAWriterOnlyWhereItMay) {
  TWriteGate recorder(TFileKind::Recording);
  const TWriteTarget victim = TargetIn(project, "../victim.txt");
  const TWriteTarget elsewhere = TargetIn(project, "../other.dat");
  const TWriteTarget hidden = TargetIn(project, ".rec.dat");
  const TWriteTarget inside = TargetIn(project, "rec.dat");
  using R = TWriteGate::TResult;
  // The second argument to Open says whether a new file is started rather than appended to; the
  // third is the stamp used for a backup name.
  EXPECT_EQ(recorder.Open(inside, true, "s").Result, R::Write);
  // A file outside the project needs consent, and Answer records it for that exact path.
  EXPECT_EQ(recorder.Open(victim, true, "s").Result, R::NotAgreed);
  recorder.Answer(victim.Path, true);
  EXPECT_EQ(recorder.Open(victim, true, "s").Result, R::Write);
  EXPECT_EQ(recorder.Open(elsewhere, true, "s").Result, R::NotAgreed) << "the answer was for another file";
  // A later negative answer takes the consent back.
  recorder.Answer(victim.Path, false);
  EXPECT_EQ(recorder.Open(victim, true, "s").Result, R::NotAgreed);
  // A hidden file is held back until it is chosen, and choosing also lets the outside file through
  // below.
  EXPECT_EQ(recorder.Open(hidden, true, "s").Result, R::Hidden);
  recorder.Choose(hidden);
  recorder.Choose(elsewhere);
  EXPECT_EQ(recorder.Open(hidden, true, "s").Result, R::Write);
  // A chosen file writes without any answer, here while appending.
  EXPECT_EQ(recorder.Open(elsewhere, false, "s").Result, R::Write);
}

// A file that is not the writer's own kind stays exactly as it is, whoever
// agreed; one of its own kind is moved aside for a new file, and extended in
// place when the writer appends.
TEST_F(WriteFolders, OnlyAWritersOwnFilesAreMovedAside) {
  const struct {
    const char* name;
    TFileKind kind;
    std::string bytes;
    bool fresh;
    TWriteGate::TResult result;
    bool movedAside;
  } cases[] = {
      {"recording, new file", TFileKind::Recording, "sep=;\r\n--- 1 ---\r\n1;2;\r\n", true, TWriteGate::TResult::Write,
       true},
      {"recording, appending", TFileKind::Recording, "--- 1 ---\r\n1 2\r\n", false, TWriteGate::TResult::Write, false},
      {"empty file", TFileKind::Recording, "", true, TWriteGate::TResult::Write, false},
      {"someone's text", TFileKind::Recording, "Notizen\n", true, TWriteGate::TResult::Foreign, false},
      {"someone's text, appending", TFileKind::Recording, "Notizen\n", false, TWriteGate::TResult::Foreign, false},
      {"a capture for a recorder", TFileKind::Recording, "# Orvana capture\n", true, TWriteGate::TResult::Foreign,
       false},
      {"a recording for a capture", TFileKind::Capture, "--- 1 ---\r\n", true, TWriteGate::TResult::Foreign, false},
      {"a capture for a capture", TFileKind::Capture, "# Orvana capture\r\n#1F2;\r\n", true, TWriteGate::TResult::Write,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty project folder so a backup from the case before cannot be
    // counted.
    fs::remove_all(project);
    fs::create_directories(project);
    const fs::path file = project / "rec.dat";
    Write(file, c.bytes);
    TWriteGate gate(c.kind);
    const TWriteTarget target = TargetIn(project, "rec.dat");
    // Choice and consent are both given, so only the kind of the existing file decides the result.
    gate.Choose(target);
    gate.Answer(target.Path, true);
    const TWriteGate::TOpening opening = gate.Open(target, c.fresh, "2026-12-15_23-30-59");
    EXPECT_EQ(opening.Result, c.result);
    if (c.movedAside) {
      // The backup name is the file's stem, a hyphen, the stamp given to Open, then the file's
      // extension, in the same folder.
      EXPECT_EQ(opening.Backup, (project / "rec-2026-12-15_23-30-59.dat").string());
      EXPECT_EQ(Read(opening.Backup), c.bytes);
      EXPECT_FALSE(fs::exists(file));
    } else {
      EXPECT_TRUE(opening.Backup.empty());
      EXPECT_EQ(Read(file), c.bytes);
      // Exactly one entry: the file is untouched and nothing else was created.
      EXPECT_EQ(std::distance(fs::directory_iterator(project), fs::directory_iterator()), 1);
    }
  }
}
