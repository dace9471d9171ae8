// The manifest: its file format, damaged files, pruning and saving.
#include "update/zel_file_manifest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "update/download_test_support.h"
#include "update/file_list_fixtures.h"
#include "update/file_list_line.h"

namespace {

// save_file writes this text ahead of the records, and the first test compares it byte for byte.
const char* const header =
    "# This is an automatically generated file - do not modify\n"
    "# It contains a list of the files currently managed by the\n"
    "# updater.  Changing or deleting it may cause your next\n"
    "# update to download far more things than it needs.\n"
    "\n";

// Walks the records from first() along next, which is the order save_file writes them in.
std::vector<std::string> names_in_order(const zel_file_manifest& manifest) {
  std::vector<std::string> names;
  for (const manifest_record* r = manifest.first(); r; r = r->next) names.push_back(r->name);
  return names;
}

TEST(ZelFileManifest, SavesHeaderAndNewestFirstAndReadsItBack) {
  temp_dir dir;
  zel_file_manifest manifest;
  manifest.set("door.ogg", fake_hash(1), 1200);
  manifest.set("weather/rain and wind.ogg", fake_hash(2), 7);
  // Setting an existing name changes its hash and size but not its position. It stays behind
  // "weather", which was set later and went in front.
  manifest.set("door.ogg", fake_hash(3), 1300);  // replaces, keeps its place
  ASSERT_EQ(manifest.save_file(dir.file("m.lst").c_str()), 1);
  // Sizes are right-aligned in eleven characters: ten spaces before "7" and seven before "1300".
  // Records come out newest first.
  EXPECT_EQ(file_bytes(dir.file("m.lst")), std::string(header) + fake_hash(2) +
                                               "          7 weather/rain and wind.ogg\n" + fake_hash(3) +
                                               "       1300 door.ogg\n");
  zel_file_manifest again;
  // Loading reads in file order and puts each record in front, so door.ogg, written last, becomes
  // first().
  ASSERT_EQ(again.load_file(dir.file("m.lst").c_str()), 1);
  ASSERT_EQ(again.count(), 2);
  ASSERT_NE(again.find("weather/rain and wind.ogg"), nullptr);
  EXPECT_EQ(again.find("door.ogg")->hash, fake_hash(3));
  EXPECT_EQ(again.find("door.ogg")->size, 1300);
  // Read in file order, each new record in front: the order turns over.
  EXPECT_EQ(names_in_order(again), (std::vector<std::string>{"door.ogg", "weather/rain and wind.ogg"}));
  // No temporary file is left beside it.
  EXPECT_FALSE(file_exists(dir.file(".tmp-")));
}

TEST(ZelFileManifest, ShortHashIsSavedWithALogLine) {
  temp_dir dir;
  log_capture log;
  zel_file_manifest manifest;
  // A 19-character hash is still written, unpadded, so its size field follows it directly as the
  // find below shows. Only the log line marks it.
  manifest.set("short.ogg", "0123456789abcdefabc", 5);  // 19 characters
  manifest.set("long.ogg", "0123456789abcdefabcd", 5);  // 20
  ASSERT_EQ(manifest.save_file(dir.file("m.lst").c_str()), 1);
  EXPECT_TRUE(log.contains("Error in zel_file_manifest::save_file(), file 'short.ogg' had short hash len of 19.\n"));
  EXPECT_FALSE(log.contains("'long.ogg' had short hash"));
  EXPECT_NE(file_bytes(dir.file("m.lst")).find("0123456789abcdefabc          5 short.ogg\n"), std::string::npos);
}

TEST(ZelFileManifest, SaveIntoAMissingDirectoryFailsWithItsLogLine) {
  temp_dir dir;
  log_capture log;
  zel_file_manifest manifest;
  std::string path = dir.file("no/such/dir/m.lst");
  // save_file returns 0 on failure where success gives 1, and it names the path it could not
  // write.
  EXPECT_EQ(manifest.save_file(path.c_str()), 0);
  EXPECT_TRUE(log.contains("Error in zel_file_manifest::save_file() - unable to save file '" + path + "'.\n"));
}

TEST(ZelFileManifest, MalformedLineEndsTheLoadAndKeepsWhatCameBefore) {
  temp_dir dir;
  log_capture log;
  // The \r\n ending still yields the name "first.ogg". The bad hash on the next line ends the load
  // with 0, so "after.ogg" is never read.
  write_file(dir.file("m.lst"), std::string(header) + fake_hash(1) + " 10 first.ogg\r\n" + "NOTAHASH 5 x\n" +
                                    fake_hash(2) + " 10 after.ogg\n");
  zel_file_manifest manifest;
  EXPECT_EQ(manifest.load_file(dir.file("m.lst").c_str()), 0);
  EXPECT_EQ(names_in_order(manifest), (std::vector<std::string>{"first.ogg"}));
  EXPECT_TRUE(log.contains("Syntax error in file manifest - bad or missing hash field for line:\nNOTAHASH 5 x\n"));
}

TEST(ZelFileManifest, MissingFileDirectoryOrFifoFailsWithoutWaiting) {
  temp_dir dir;
  zel_file_manifest manifest;
  EXPECT_EQ(manifest.load_file(dir.file("absent").c_str()), 0);
  EXPECT_EQ(manifest.load_file(dir.path().c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // Opening a FIFO that has no writer blocks for reading, so a hang here would mean load_file
  // opened it.
  EXPECT_EQ(manifest.load_file(dir.file("fifo").c_str()), 0);
  EXPECT_EQ(manifest.count(), 0);
}

TEST(ZelFileManifest, FileCutAtEveryByteLoadsAPrefixOfItsRecords) {
  temp_dir dir;
  zel_file_manifest full;
  // Four records with sizes 1, 1001, 2001 and 3001 give lines of different lengths to cut through.
  for (int i = 0; i < 4; i++) full.set("dir/file " + std::to_string(i) + ".ogg", fake_hash(i), 1000 * i + 1);
  ASSERT_EQ(full.save_file(dir.file("full.lst").c_str()), 1);
  std::string bytes = file_bytes(dir.file("full.lst"));
  // The bound includes the full length, so the uncut file is loaded as well.
  for (size_t cut = 0; cut <= bytes.size(); cut++) {
    SCOPED_TRACE(cut);
    write_file(dir.file("cut.lst"), bytes.substr(0, cut));
    zel_file_manifest manifest;
    manifest.load_file(dir.file("cut.lst").c_str());
    // Every record read is one of the saved ones, whole or cut at the end of its name.
    for (const manifest_record* r = manifest.first(); r; r = r->next) {
      const manifest_record* saved = full.find(r->name);
      // A name missing from the saved set can only be a line cut inside its name. Since loading
      // puts each record in front, that line must be first().
      if (!saved) {
        EXPECT_EQ(r, manifest.first()) << "only the last line read can be cut";
        continue;
      }
      EXPECT_EQ(r->hash, saved->hash);
    }
    EXPECT_LE(manifest.count(), 4);
  }
}

TEST(ZelFileManifest, BinaryFileIsRefusedWithoutACrash) {
  temp_dir dir;
  std::string noise;
  // Since 131 is odd, the formula cycles through all 256 byte values, so the file holds control
  // bytes and zeros.
  for (int i = 0; i < 70000; i++) noise += (char)((i * 131 + 7) % 256);
  write_file(dir.file("binary.lst"), noise);
  log_capture log;
  zel_file_manifest manifest;
  EXPECT_EQ(manifest.load_file(dir.file("binary.lst").c_str()), 0);
  EXPECT_TRUE(log.contains("Syntax error in file manifest"));
}

TEST(ZelFileManifest, DuplicateNamesKeepTheLastRecord) {
  temp_dir dir;
  // The file has no header. The second line for the same name replaces the first, leaving one
  // record with hash 2.
  write_file(dir.file("m.lst"), fake_hash(1) + " 1 same.ogg\n" + fake_hash(2) + " 2 same.ogg\n");
  zel_file_manifest manifest;
  ASSERT_EQ(manifest.load_file(dir.file("m.lst").c_str()), 1);
  ASSERT_EQ(manifest.count(), 1);
  EXPECT_EQ(manifest.find("same.ogg")->hash, fake_hash(2));
}

TEST(ZelFileManifest, HugeFileStopsAtTheRecordLimit) {
  temp_dir dir;
  {
    FILE* f = fopen(dir.file("huge.lst").c_str(), "w");
    ASSERT_NE(f, nullptr);
    // One million lines with sizes 0 to 999999. The load stops at file_list_record_limit, returns
    // 0 and keeps that many records.
    for (int i = 0; i < 1000000; i++) fprintf(f, "%s %d f%d\n", fake_hash(7).c_str(), i, i);
    fclose(f);
  }
  log_capture log;
  zel_file_manifest manifest;
  EXPECT_EQ(manifest.load_file(dir.file("huge.lst").c_str()), 0);
  EXPECT_EQ(manifest.count(), file_list_record_limit);
  EXPECT_TRUE(log.contains("Error in zel_file_manifest::load_file(), more than"));
}

TEST(ZelFileManifest, PruneDropsRecordsWhoseFilesAreGoneAndUnsafeNames) {
  temp_dir dir;
  make_directories(dir.file("dest/sub"));
  write_file(dir.file("dest/kept.ogg"), "k");
  write_file(dir.file("dest/sub/kept too.ogg"), "k");
  write_file(dir.file("outside.ogg"), "o");
  zel_file_manifest manifest;
  manifest.set("kept.ogg", fake_hash(1), 1);
  manifest.set("deleted.ogg", fake_hash(2), 1);
  manifest.set("sub/kept too.ogg", fake_hash(3), 1);
  manifest.set("../outside.ogg", fake_hash(4), 1);
  manifest.set("sub/deleted.ogg", fake_hash(5), 1);
  // Three records are dropped: two whose files are missing and "../outside.ogg". That file exists,
  // but its name leaves dest. The two kept records stay in their list order, the later-set one
  // first.
  EXPECT_EQ(manifest.prune(dir.file("dest")), 3);
  EXPECT_EQ(names_in_order(manifest), (std::vector<std::string>{"sub/kept too.ogg", "kept.ogg"}));
  EXPECT_EQ(manifest.find("deleted.ogg"), nullptr);
  EXPECT_NE(manifest.find("kept.ogg"), nullptr);
}

}  // namespace
