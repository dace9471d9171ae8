// The connection's text encoding: what the server sends reaches the displays as UTF-8, whole
// characters only, whatever the reads and tags cut; commands go out in the server's encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection_test_support.h"
#include "support/log_capture.h"

namespace {

std::string outgoing_of(const quor_game_connection& connection) {
  return std::string(connection.get_outgoing().data(), (size_t)connection.get_outgoing().size());
}

TEST_F(connection_test, a_character_split_across_reads_arrives_whole) {
  const std::string stream = "Caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80!";
  for (size_t cut = 1; cut < stream.size(); cut++) {
    SCOPED_TRACE(cut);
    text.text.clear();
    connection.process_socket_data(stream.data(), (int)cut);
    connection.process_socket_data(stream.data() + cut, (int)(stream.size() - cut));
    EXPECT_EQ(text.text, stream);
  }
}

TEST_F(connection_test, text_that_is_not_utf8_shows_as_latin1_and_is_logged_once) {
  log_capture log;
  const std::string stream = "Caf\xe9 cr\xe8me\r\n\x1b[1mcaf\xe9\n";
  connection.process_socket_data(stream.data(), (int)stream.size());
  EXPECT_EQ(text.text, "Caf\xc3\xa9 cr\xc3\xa8me\r\n\x1b[1mcaf\xc3\xa9\n");
  connection.process_socket_data("\xff\xfe", 1);
  size_t first = log.text().find("not all UTF-8");
  ASSERT_NE(first, std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("not all UTF-8", first + 1), std::string::npos) << log.text();
}

// A tag, a bell or the end of the connection ends a character that was cut off: its bytes show
// as Latin-1 where the text was going, before the tag acts.
TEST_F(connection_test, a_tag_ends_a_cut_off_character_before_it_acts) {
  recording_output popup;
  connection.process_socket_data("ab\xc3", 3);
  EXPECT_EQ(text.text, "ab");
  connection.process_socket_data(";tdivert;", 9);
  inbound.target = &popup;
  connection.process_socket_data("\xa9x", 2);
  EXPECT_EQ(text.text, "ab\xc3\x83");
  EXPECT_EQ(popup.text, "\xc2\xa9x");
  EXPECT_EQ(inbound.tags, (std::vector<std::string>{"divert|"}));
}

TEST_F(connection_test, tag_payloads_keep_their_bytes) {
  const std::string block = ";smap;\x80\xff\xc3;emap;";
  connection.process_socket_data(block.data(), (int)block.size());
  ASSERT_EQ(inbound.tags.size(), 1u);
  EXPECT_EQ(inbound.tags[0], "map|\x80\xff\xc3");
  EXPECT_EQ(text.text, "");
}

TEST_F(connection_test, latin1_chosen_reads_and_sends_latin1) {
  connection.choose_encoding(text_encoding::latin1);
  connection.process_socket_data("Caf\xc3\xa9", 5);
  EXPECT_EQ(text.text, "Caf\xc3\x83\xc2\xa9");
  EXPECT_TRUE(connection.send_line("say caf\xc3\xa9"));
  EXPECT_EQ(outgoing_of(connection), "say caf\xe9\n");
}

// A character that Latin-1 lacks is never replaced by another: nothing is sent, the player is
// told which character it was.
TEST_F(connection_test, a_command_latin1_cannot_carry_is_not_sent) {
  connection.choose_encoding(text_encoding::latin1);
  EXPECT_FALSE(connection.send_line("say \xd0\x9f\xd1\x80\xd0\xb8"));
  EXPECT_EQ(connection.get_outgoing().size(), 0);
  EXPECT_TRUE(text.contains("Not sent: '\xd0\x9f' (U+041F) cannot be sent to this server in Latin-1")) << text.text;
}

TEST_F(connection_test, utf8_commands_and_ascii_go_as_typed) {
  EXPECT_TRUE(connection.send_line("say \xd0\x9f\xd1\x80\xd0\xb8 caf\xc3\xa9"));
  EXPECT_TRUE(connection.send_line("look"));
  EXPECT_EQ(outgoing_of(connection), "say \xd0\x9f\xd1\x80\xd0\xb8 caf\xc3\xa9\nlook\n");
}

}  // namespace
