// Update runs against real HTTP servers on loopback: nginx publishing a list and its files, and
// Python's http.server for a server that dies in the middle of a run.
#include "update/file_updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "http_test_servers.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/download_test_support.h"
#include "update/file_list_fixtures.h"

namespace {

// The list is fetched from the /soundpack directory of whichever server the test started.
const char* const list_name = "file_manifest_audio.txt.gz";

// Bytes that depend on the seed, so the published files differ from one another.
std::string sound_bytes(int seed, int size) {
  std::string s((size_t)size, 0);
  for (int i = 0; i < size; i++) s[(size_t)i] = (char)((i * (seed + 3) + seed) & 255);
  return s;
}

// Collects the updater's messages and overall progress pairs. The static callbacks receive the
// record through the updater's user data.
struct run_record {
  std::vector<std::string> messages;
  std::vector<std::pair<double, double>> progress;
  bool said(const std::string& text) const {
    for (const std::string& m : messages)
      if (m == text) return true;
    return false;
  }
  bool said_part(const std::string& text) const {
    for (const std::string& m : messages)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  static void message(void* self, const char* text) { static_cast<run_record*>(self)->messages.push_back(text); }
  static void overall(void* self, double done, double total) {
    static_cast<run_record*>(self)->progress.emplace_back(done, total);
  }
  // The program closing once one download has begun.
  static bool stop_after_one_download(void* self) {
    // Becomes true once any message so far contains "Starting download", so the stop check fires
    // after the first download has begun.
    return static_cast<run_record*>(self)->said_part("Starting download");
  }
};

// Never reset between tests, so each reading of hurried_clock is later than every one before it.
time_t fake_seconds = 1000;
// Eleven seconds pass between two readings: every progress report saves the manifest.
time_t hurried_clock() { return fake_seconds += 11; }

class update_runs : public ::testing::Test {
 protected:
  // Publishes four files of 3000, 70000, 512 and 1 bytes under www/soundpack. They include a
  // nested name and a name with spaces, and each has its own hash.
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    open_for_nginx(scratch.path());
    www = scratch.file("www");
    dest = scratch.file("home/soundpack");
    make_directories(www);
    files = {
        {"door.ogg", fake_hash(1), sound_bytes(1, 3000)},
        {"step.ogg", fake_hash(2), sound_bytes(2, 70000)},
        {"weather/rain and wind.ogg", fake_hash(3), sound_bytes(3, 512)},
        {"fight/hit.ogg", fake_hash(4), sound_bytes(4, 1)},
    };
    publish(www, files);
  }

  // The port is stored for run(). Tests that publish extra entries do so before calling this.
  void start_nginx() {
    make_directories(scratch.path() + "/nginx");
    nginx = std::make_unique<nginx_server>(www, scratch.path() + "/nginx");
    ASSERT_TRUE(nginx->running()) << nginx->failure();
    port = nginx->port();
  }

  // One whole run as the soundpack's updater makes it, verbose; returns the result.
  int run(run_record* record, bool hurry = false, file_updater::stop_check stop = nullptr) {
    file_updater updater;
    updater.set_stop_check(stop);
    updater.set_verbose(1);
    updater.set_message_callback(&run_record::message);
    updater.set_overall_progress_callback(&run_record::overall);
    updater.set_user_data(record);
    updater.set_server_port(port);
    if (hurry) updater.set_clock(hurried_clock);
    updater.set_list_limits(list_limits);
    // Both setters return 1 on success. In a fresh folder the manifest and exclusion list loaded
    // next do not exist yet.
    EXPECT_EQ(updater.set_destination_path(dest.c_str()), 1);
    EXPECT_EQ(updater.set_temporary_file((dest + "/tmp/update.tmp").c_str()), 1);
    updater.load_manifest((dest + "/update_manifest.lst").c_str());
    updater.load_exclude_list((dest + "/update_exclude.lst").c_str());
    int result = updater.update_from_server("127.0.0.1", "/soundpack", list_name);
    updated = updater.get_files_updated();
    to_update = updater.get_files_to_update();
    failed_downloads = updater.get_downloads_failed();
    other_failures = updater.get_other_failures();
    return result;
  }

  void expect_installed(const published_file& f) { EXPECT_EQ(file_bytes(dest + "/" + f.name), f.bytes) << f.name; }

  std::string manifest_text() { return file_bytes(dest + "/update_manifest.lst"); }

  temp_dir scratch;
  std::string www, dest;
  std::vector<published_file> files;
  std::unique_ptr<nginx_server> nginx;
  int port = 0;
  int updated = 0, to_update = 0, failed_downloads = 0, other_failures = 0;
  // Left at its defaults unless a test replaces it before calling run.
  file_list_inflate_limits list_limits;
};

TEST_F(update_runs, FreshFolderIsFilledThenAnUnchangedRunFetchesNothing) {
  start_nginx();
  run_record first;
  ASSERT_EQ(run(&first), file_updater::completed);
  EXPECT_TRUE(first.said("Retrieved 4 records from remote server."));
  EXPECT_TRUE(first.said("File 'door.ogg' missing, should update."));
  EXPECT_TRUE(first.said("4 files to update."));
  EXPECT_TRUE(first.said("Starting download of file '/soundpack/weather/rain and wind.ogg'."));
  EXPECT_TRUE(first.said("Saving file manifest due to completion."));
  EXPECT_EQ(updated, 4);
  for (const published_file& f : files) expect_installed(f);
  // A manifest line is the hash, a space, the size right-aligned in ten columns, a space and the
  // name, so 512 is preceded by seven extra spaces.
  EXPECT_NE(manifest_text().find(fake_hash(3) + "        512 weather/rain and wind.ogg\n"), std::string::npos);
  ASSERT_FALSE(first.progress.empty());
  // The last overall report has done and total both at 3000 + 70000 + 512 + 1 = 73513, the sum of
  // the four sizes.
  EXPECT_DOUBLE_EQ(first.progress.back().first, 3000 + 70000 + 512 + 1);
  EXPECT_DOUBLE_EQ(first.progress.back().second, 3000 + 70000 + 512 + 1);

  std::string manifest_before = manifest_text();
  run_record second;
  ASSERT_EQ(run(&second), file_updater::completed);
  EXPECT_TRUE(second.said("Everything appears to be up to date already."));
  EXPECT_EQ(to_update, 0);
  EXPECT_EQ(updated, 0);
  EXPECT_FALSE(second.said_part("Starting download"));
  // A run with nothing to fetch leaves the manifest byte for byte unchanged.
  EXPECT_EQ(manifest_text(), manifest_before);
}

TEST_F(update_runs, StopEndsTheRunAfterTheFileInHandAndKeepsItInTheManifest) {
  start_nginx();
  run_record stopped;
  // The stop check ends the run after the file being downloaded, yet the result is still
  // completed. Only door.ogg is installed and recorded, and the next run fetches the other three.
  ASSERT_EQ(run(&stopped, false, &run_record::stop_after_one_download), file_updater::completed);
  EXPECT_TRUE(stopped.said("Update stopped before all files were fetched."));
  EXPECT_EQ(updated, 1);
  EXPECT_TRUE(stopped.said("Saving file manifest due to completion."));
  EXPECT_NE(manifest_text().find(" door.ogg\n"), std::string::npos);
  EXPECT_EQ(manifest_text().find("step.ogg"), std::string::npos);

  run_record next;
  ASSERT_EQ(run(&next), file_updater::completed);
  EXPECT_EQ(updated, 3);
  for (const published_file& f : files) expect_installed(f);
}

TEST_F(update_runs, ChangedHashFetchesThatFileAlone) {
  start_nginx();
  run_record first;
  ASSERT_EQ(run(&first), file_updater::completed);
  // step.ogg gets a new hash and a new size, 65000. The messages show both the expected and the
  // previous size and hash, and only that file is fetched.
  files[1].hash = fake_hash(22);
  files[1].bytes = sound_bytes(22, 65000);
  publish(www, files);
  run_record second;
  ASSERT_EQ(run(&second), file_updater::completed);
  EXPECT_TRUE(second.said("One file to update."));
  EXPECT_TRUE(second.said("Expected    65000, " + fake_hash(22)));
  EXPECT_TRUE(second.said("Previous    70000, " + fake_hash(2) + " - file 'step.ogg'"));
  EXPECT_EQ(updated, 1);
  expect_installed(files[1]);
  EXPECT_NE(manifest_text().find(fake_hash(22) + "      65000 step.ogg\n"), std::string::npos);
}

TEST_F(update_runs, ExcludedFileIsSkippedEvenWhenMissing) {
  start_nginx();
  make_directories(dest);
  // Comment lines and blank lines are skipped and leading whitespace is trimmed, which leaves two
  // entries; a name with spaces still matches.
  write_file(dest + "/update_exclude.lst", "# mine\n  door.ogg\n\n\tweather/rain and wind.ogg\n");
  run_record record;
  ASSERT_EQ(run(&record), file_updater::completed);
  EXPECT_TRUE(record.said("Loaded 2 entries from current exclude manifest file '" + dest + "/update_exclude.lst'."));
  EXPECT_TRUE(record.said("Skipping file 'door.ogg'."));
  EXPECT_TRUE(record.said("Skipping file 'weather/rain and wind.ogg'."));
  EXPECT_FALSE(file_exists(dest + "/door.ogg"));
  // Only the two files not excluded are fetched. door.ogg is neither written nor recorded in the
  // manifest.
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(manifest_text().find("door.ogg"), std::string::npos);
}

TEST_F(update_runs, PlayerOwnedExcludedFileIsNeverReplaced) {
  start_nginx();
  make_directories(dest);
  // An excluded file the player already has keeps its own contents.
  write_file(dest + "/door.ogg", "my own door");
  write_file(dest + "/update_exclude.lst", "door.ogg\n");
  run_record record;
  ASSERT_EQ(run(&record), file_updater::completed);
  EXPECT_EQ(file_bytes(dest + "/door.ogg"), "my own door");
}

TEST_F(update_runs, HostileNamesWriteNothingOutsideTheDestination) {
  std::string outside = scratch.file("outside");
  make_directories(outside);
  make_directories(dest);
  // A folder of the soundpack that is a link to somewhere else.
  ASSERT_EQ(symlink(outside.c_str(), (dest + "/escape").c_str()), 0);
  // Eight hostile entries of 3 bytes each, covering a parent reference, an absolute path,
  // backslashes, a path that climbs back up, a path through the link, a deeper path through the
  // link and two control bytes.
  std::string hostile = fake_hash(50) + " 3 ../x\n" + fake_hash(51) + " 3 /etc/x\n" + fake_hash(52) + " 3 ..\\x\n" +
                        fake_hash(53) + " 3 sub/../../x\n" + fake_hash(54) + " 3 escape/x\n" + fake_hash(55) +
                        " 3 escape/deeper/x\n" + fake_hash(56) + " 3 bell\x07.ogg\n" + fake_hash(57) + " 3 line\r\n";
  publish(www, files, hostile);
  // www/x gives the server something to send for an escaping name, and the scratch file has
  // contents that must stay unchanged.
  write_file(www + "/x", "bad");
  write_file(scratch.file("x"), "untouched");
  start_nginx();
  run_record record;
  ASSERT_EQ(run(&record), file_updater::completed);
  EXPECT_TRUE(record.said("Refusing file '../x' - \"..\" in the name."));
  EXPECT_TRUE(record.said("Refusing file '/etc/x' - absolute name."));
  EXPECT_TRUE(record.said("Refusing file '..\\x' - backslash in the name."));
  EXPECT_TRUE(record.said("Refusing file 'bell?.ogg' - control byte in the name."));
  EXPECT_TRUE(record.said("Refusing file 'line?' - control byte in the name."));
  EXPECT_TRUE(record.said("Refusing file 'escape/x' - its directory leads out of the destination."));
  // escape/x is refused up front because its directory leads out. escape/deeper/x instead fails
  // when its directory cannot be created, and nothing appears under outside.
  EXPECT_TRUE(record.said("Unable to update file 'escape/deeper/x' - cannot create directory."));
  EXPECT_EQ(file_bytes(scratch.file("x")), "untouched");
  EXPECT_FALSE(file_exists(outside + "/x"));
  EXPECT_FALSE(file_exists(outside + "/deeper"));
  EXPECT_FALSE(file_exists(scratch.file("home/x")));
  EXPECT_EQ(updated, 4);
  // Each of the eight hostile entries counts as an other failure, while all four real files are
  // installed.
  EXPECT_EQ(other_failures, 8);
  for (const published_file& f : files) expect_installed(f);
  // No manifest line ends in "x\n", so no hostile name was recorded.
  EXPECT_EQ(manifest_text().find("x\n"), std::string::npos);
}

// Long names: one whose manifest line fits the line limit is installed and read back from the
// manifest; one whose list line fits but whose manifest line (the size takes ten columns there)
// would not is refused rather than recorded where it could not be read again. A second entry of
// one name is ignored.
TEST_F(update_runs, LongAndDuplicateNamesKeepTheManifestReadable) {
  std::string deep;
  while (deep.size() + 101 <= 960) deep += std::string(100, 'd') + "/";
  std::string fitting = deep + std::string(960 - deep.size(), 'f');
  std::string too_long = deep + std::string(975 - deep.size(), 'g');
  ASSERT_EQ(fitting.size(), 960u);
  files.push_back({fitting, fake_hash(70), "fits"});
  files.push_back({too_long, fake_hash(71), "too long"});
  // A second door.ogg entry of 4 bytes follows the list's own entries. The first entry wins, so
  // door.ogg keeps its published bytes.
  std::string duplicate = fake_hash(72) + " 4 door.ogg\n";
  publish(www, files, duplicate);
  start_nginx();
  run_record first;
  ASSERT_EQ(run(&first), file_updater::completed);
  EXPECT_TRUE(first.said("Refusing file '" + too_long + "' - name too long."));
  EXPECT_TRUE(first.said("Ignoring a second entry for file 'door.ogg'."));
  EXPECT_EQ(file_bytes(dest + "/" + fitting), "fits");
  EXPECT_FALSE(file_exists(dest + "/" + too_long));
  expect_installed(files[0]);
  EXPECT_EQ(updated, 5);
  // The two other failures are the too-long name and the duplicate; the five installed files are
  // the four originals plus fitting.
  EXPECT_EQ(other_failures, 2);

  run_record second;
  ASSERT_EQ(run(&second), file_updater::completed);
  // All five installed names are read back from the manifest, including the 960-character one.
  EXPECT_TRUE(second.said("Loaded 5 entries from current manifest file '" + dest + "/update_manifest.lst'."));
  EXPECT_TRUE(second.said("Everything appears to be up to date already."));
}

// Longer than listed is stopped at the announced length; shorter is found once it is in.
// Neither is moved into place, and the temporary file goes with them.
TEST_F(update_runs, FileOfAnotherSizeThanListedIsNotMovedIntoPlace) {
  // door.ogg is listed one byte short, so the download stops when the extra byte arrives. step.ogg
  // is listed one byte long, so the shortfall is found once the file is in.
  files[0].listed_size = 2999;
  files[1].listed_size = 70001;
  publish(www, files);
  start_nginx();
  run_record record;
  ASSERT_EQ(run(&record), file_updater::completed);
  EXPECT_TRUE(record.said("Unable to update file 'door.ogg' - the server sends more than the 2999 bytes listed."));
  EXPECT_TRUE(record.said("Unable to update file 'step.ogg' - received 70000 bytes, the list says 70001."));
  EXPECT_FALSE(file_exists(dest + "/door.ogg"));
  EXPECT_FALSE(file_exists(dest + "/step.ogg"));
  EXPECT_EQ(failed_downloads, 2);
  // The two files of the right size still install; the two mismatched ones count as failed
  // downloads.
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(manifest_text().find("door.ogg"), std::string::npos);
  EXPECT_EQ(manifest_text().find("step.ogg"), std::string::npos);
  EXPECT_FALSE(file_exists(dest + "/tmp/update.tmp"));
}

// HTTP/1.0 with no length and a body that never ends, for a file listed at 1000 bytes: the
// download stops at the first byte past 1000, the temporary file is gone, the others install.
TEST_F(update_runs, EndlessDownloadStopsAtTheListedSizeAndLeavesNoTemporaryFile) {
  // endless.ogg is added after SetUp published the tree. The script server is used instead of
  // nginx so that this one file can have a body that never ends.
  files.push_back({"endless.ogg", fake_hash(80), std::string(1000, 'e')});
  publish(www, files);
  script_http_server server("files", {"--root", www, "--endless", "/soundpack/endless.ogg", "--lifetime", "60"});
  ASSERT_GT(server.port(), 0);
  port = server.port();
  run_record record;
  ASSERT_EQ(run(&record), file_updater::completed);
  EXPECT_TRUE(record.said("Unable to update file 'endless.ogg' - the server sends more than the 1000 bytes listed."));
  EXPECT_EQ(failed_downloads, 1);
  EXPECT_EQ(updated, 4);
  EXPECT_FALSE(file_exists(dest + "/endless.ogg"));
  EXPECT_FALSE(file_exists(dest + "/tmp/update.tmp"));
  for (size_t i = 0; i + 1 < files.size(); i++) expect_installed(files[i]);
}

// A small list that inflates past the bound (blank lines) fails the run before any download.
TEST_F(update_runs, ListInflatingPastTheBoundFailsTheRun) {
  start_nginx();
  // Four MiB of newlines compress to a small file. The 1 MiB bound makes the inflated list too
  // large, so the run ends as list_unavailable before any download.
  write_file(www + "/soundpack/" + list_name, compress_text(std::string(4 * 1024 * 1024, '\n')));
  file_list_inflate_limits limits;
  limits.max_inflated_bytes = 1024 * 1024;
  list_limits = limits;
  log_capture log;
  run_record record;
  EXPECT_EQ(run(&record), file_updater::list_unavailable);
  EXPECT_TRUE(log.contains("Error in http_fetch_remote_manifest_data(), the list inflates to more than 1048576 bytes."))
      << log.text();
  EXPECT_FALSE(record.said_part("Starting download"));
}

TEST_F(update_runs, DeletedFileIsPrunedAndFetchedAgain) {
  start_nginx();
  run_record first;
  ASSERT_EQ(run(&first), file_updater::completed);
  // The manifest entry for the deleted file is pruned when it is loaded, leaving 3 entries, and
  // the file is fetched again.
  ASSERT_EQ(unlink((dest + "/step.ogg").c_str()), 0);
  run_record second;
  ASSERT_EQ(run(&second), file_updater::completed);
  EXPECT_TRUE(second.said("Loaded 4 entries from current manifest file '" + dest + "/update_manifest.lst'."));
  EXPECT_TRUE(second.said("Some files were deleted.  Only 3 entries remain."));
  EXPECT_TRUE(second.said("One file to update."));
  expect_installed(files[1]);
}

TEST_F(update_runs, MissingFileOnTheServerFailsOnlyThatFile) {
  // The list names a file that the server does not have; only that download fails.
  std::string extra = fake_hash(60) + " 10 not-published.ogg\n";
  publish(www, files, extra);
  start_nginx();
  run_record record;
  ASSERT_EQ(run(&record), file_updater::completed);
  EXPECT_TRUE(record.said("Unable to update file 'not-published.ogg' - download failed."));
  EXPECT_EQ(failed_downloads, 1);
  EXPECT_EQ(updated, 4);
  EXPECT_FALSE(file_exists(dest + "/not-published.ogg"));
}

TEST_F(update_runs, MissingOrMalformedListFailsTheRun) {
  start_nginx();
  unlink((www + "/soundpack/" + list_name).c_str());
  run_record missing;
  EXPECT_EQ(run(&missing), file_updater::list_unavailable);
  EXPECT_TRUE(
      missing.said("Error fetching update file 'file_manifest_audio.txt.gz' from remote server, aborting update."));
  // A record without a name makes the list malformed. The next list has its last six bytes cut
  // off, inside the gzip trailer, so the stream never ends properly. Both runs fail without
  // installing anything.
  write_file(www + "/soundpack/" + list_name, compress_text(fake_hash(1) + " 12\n"));
  run_record malformed;
  EXPECT_EQ(run(&malformed), file_updater::list_unavailable);
  std::string whole = compress_text(fake_hash(1) + " 12 door.ogg\n");
  write_file(www + "/soundpack/" + list_name, whole.substr(0, whole.size() - 6));
  run_record cut;
  EXPECT_EQ(run(&cut), file_updater::list_unavailable);
  EXPECT_FALSE(file_exists(dest + "/door.ogg"));
}

TEST_F(update_runs, ManifestIsSavedAlongTheWayWhenTenSecondsHavePassed) {
  start_nginx();
  run_record record;
  // hurried_clock advances 11 seconds per reading, so the manifest is saved during the run. The
  // test expects the completion message not to appear.
  ASSERT_EQ(run(&record, true), file_updater::completed);
  EXPECT_TRUE(record.said("Saving file manifest."));
  EXPECT_FALSE(record.said("Saving file manifest due to completion."));
  for (const published_file& f : files) EXPECT_NE(manifest_text().find(f.name), std::string::npos);
}

TEST_F(update_runs, ServerDyingMidRunKeepsFinishedFilesAndTheNextRunCompletes) {
  // Three answers (the list and two files) whole, then half of the third file and the end.
  std::vector<std::string> options = {"--root", www, "--length", "--die-after", "3", "--lifetime", "60"};
  {
    script_http_server dying("files", options);
    ASSERT_GT(dying.port(), 0);
    port = dying.port();
    run_record first;
    ASSERT_EQ(run(&first), file_updater::completed);
    // Two files finished before the server died. The third was cut short and the fourth could not
    // be fetched, so both count as failed downloads.
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(failed_downloads, 2);
  }
  // The files finished before the server died are in place and recorded; nothing half-written is.
  int installed = 0;
  for (const published_file& f : files) {
    if (!file_exists(dest + "/" + f.name)) continue;
    expect_installed(f);
    EXPECT_NE(manifest_text().find(f.name), std::string::npos);
    installed++;
  }
  EXPECT_EQ(installed, 2);

  // A healthy server on a new port lets the second run fetch only the two files still missing.
  std::vector<std::string> healthy = {"--root", www, "--length", "--lifetime", "60"};
  script_http_server server("files", healthy);
  ASSERT_GT(server.port(), 0);
  port = server.port();
  run_record second;
  ASSERT_EQ(run(&second), file_updater::completed);
  EXPECT_TRUE(second.said("2 files to update."));
  EXPECT_EQ(updated, 2);
  for (const published_file& f : files) expect_installed(f);
}

TEST(FileUpdaterSetup, MissingPathsGiveTheirResultCodes) {
  run_record record;
  file_updater updater;
  updater.set_message_callback(&run_record::message);
  updater.set_user_data(&record);
  // The setup checks come in this order: manifest path, temporary file, destination. Each missing
  // setting gives its own result code and message.
  EXPECT_EQ(updater.update_from_server("127.0.0.1", "/soundpack", list_name), file_updater::no_manifest_path);
  EXPECT_TRUE(record.said("No manifest filename set."));
  temp_dir dir;
  updater.load_manifest(dir.file("m.lst").c_str());
  EXPECT_EQ(updater.update_from_server("127.0.0.1", "/soundpack", list_name), file_updater::no_temporary_file);
  EXPECT_TRUE(record.said("No temporary download filename set."));
  ASSERT_EQ(updater.set_temporary_file(dir.file("tmp/deeper/update.tmp").c_str()), 1);
  // set_temporary_file creates the missing parent folders and the file itself.
  EXPECT_TRUE(file_exists(dir.file("tmp/deeper/update.tmp")));
  EXPECT_EQ(updater.update_from_server("127.0.0.1", "/soundpack", list_name), file_updater::no_destination);
  EXPECT_TRUE(record.said("No destination path set to store downloaded files."));
  write_file(dir.file("a-file"), "");
  // A regular file standing where a folder is needed makes both setters return 0. An absent
  // exclusion list loads as 0.
  EXPECT_EQ(updater.set_destination_path(dir.file("a-file/sub").c_str()), 0);
  EXPECT_EQ(updater.set_temporary_file(dir.file("a-file/update.tmp").c_str()), 0);
  EXPECT_EQ(updater.load_exclude_list(dir.file("absent.lst").c_str()), 0);
}

TEST(FileUpdaterSetup, TemporaryFileIsNeverOpenedThroughALink) {
  temp_dir dir;
  write_file(dir.file("victim"), "keep me");
  ASSERT_EQ(symlink(dir.file("victim").c_str(), dir.file("update.tmp").c_str()), 0);
  file_updater updater;
  // The temporary name is a link to the victim. After set_temporary_file, the name is a regular
  // file and the victim's contents are unchanged.
  ASSERT_EQ(updater.set_temporary_file(dir.file("update.tmp").c_str()), 1);
  EXPECT_EQ(file_bytes(dir.file("victim")), "keep me");
  struct stat info;
  ASSERT_EQ(lstat(dir.file("update.tmp").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

}  // namespace

namespace {

// The manifest and the exclusion list are files of the destination: a link planted under
// either name is not read (nor is a FIFO waited on).
TEST(FileUpdaterSetup, ManifestAndExcludeListAreNeverReadThroughALinkOrAFifo) {
  temp_dir dir;
  write_file(dir.file("elsewhere.lst"), fake_hash(1) + " 3 door.ogg\n");
  ASSERT_EQ(symlink(dir.file("elsewhere.lst").c_str(), dir.file("manifest.lst").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("elsewhere.lst").c_str(), dir.file("exclude.lst").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("fifo.lst").c_str(), 0600), 0);
  file_updater updater;
  ASSERT_EQ(updater.set_destination_path(dir.path().c_str()), 1);
  write_file(dir.file("door.ogg"), "abc");  // so that its record is not pruned
  // Loading through a link returns 0 and leaves the manifest empty. The FIFO loads return 0 as
  // well, without blocking the test.
  EXPECT_EQ(updater.load_manifest(dir.file("manifest.lst").c_str()), 0);
  EXPECT_EQ(updater.get_manifest().count(), 0);
  EXPECT_EQ(updater.load_exclude_list(dir.file("exclude.lst").c_str()), 0);
  EXPECT_EQ(updater.load_manifest(dir.file("fifo.lst").c_str()), 0);
  EXPECT_EQ(updater.load_exclude_list(dir.file("fifo.lst").c_str()), 0);
  // The same text in a file of its own is read.
  write_file(dir.file("real.lst"), fake_hash(1) + " 3 door.ogg\n");
  // The same line in a regular file loads, and door.ogg exists, so the one record is kept.
  EXPECT_EQ(updater.load_manifest(dir.file("real.lst").c_str()), 1);
  EXPECT_EQ(updater.get_manifest().count(), 1);
}

}  // namespace
