#include "net/server_identity.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <string>
#include <unistd.h>

#include "config/known_server_keys.h"
#include "loopback_servers.h"
#include "net/quor_tcp_socket.h"
#include "net/tls_context.h"
#include "support/log_capture.h"

namespace {

in_addr loopback() {
  in_addr a;
  a.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A test key; its fingerprint was computed apart from the client with
// openssl pkey -pubout -outform der | openssl dgst -sha256 -binary | base64.
const char fixed_key_pem[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgNS21RPYnSkYijyAw\n"
    "RMNggqQPXus/3hL4oWBvHAA9I82hRANCAATB7LQTf5r9GnNUAq3PL3P8dvdFAowf\n"
    "cVBlBPl5vlTNGqppOSr+SIPxgmC8V4EYEOwd1HsNjRabIKHgfn0ykvds\n"
    "-----END PRIVATE KEY-----\n";
const char fixed_key_fingerprint[] = "SHA256:ymVrV2szU4BCLqFPKpqk1ViYhBiJc47ZcqgDqFfsmuE=";

class identity_test : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(init_ssl(), 1);
  }
  // The server's certificate becomes one of the trust store's own, as a real CA-issued one is.
  void add_to_trust_store(X509* certificate) {
    ASSERT_EQ(X509_STORE_add_cert(SSL_CTX_get_cert_store(quor_ssl_context()), certificate), 1);
  }
  // One handshake against the server; returns the connect's result (1 or -1).
  int handshake(tls_test_server& server, quor_tcp_socket& s, bool* server_saw_handshake = nullptr) {
    bool accepted = false;
    server.serve([&](SSL* tls, int) {
      accepted = true;
      tls_test_server::read_line(tls, 3000);
    });
    s.enable_ssl();
    int result = s.connect_with_timeout(loopback(), server.port(), 5000);
    s.close();
    server.join();
    if (server_saw_handshake) *server_saw_handshake = accepted;
    return result;
  }
};

TEST(fingerprint, is_the_sha256_of_the_public_key) {
  BIO* text = BIO_new_mem_buf(fixed_key_pem, -1);
  EVP_PKEY* key = PEM_read_bio_PrivateKey(text, nullptr, nullptr, nullptr);
  BIO_free(text);
  ASSERT_NE(key, nullptr);
  X509* certificate = X509_new();
  X509_set_pubkey(certificate, key);
  EXPECT_EQ(public_key_fingerprint(certificate), fixed_key_fingerprint);
  EXPECT_TRUE(known_server_keys::is_valid_fingerprint(public_key_fingerprint(certificate).c_str()));
  X509_free(certificate);
  EVP_PKEY_free(key);
  EXPECT_EQ(public_key_fingerprint(nullptr), "");

  // The same key gives the same fingerprint, whatever else the certificates hold.
  test_certificate a, b;
  EXPECT_NE(a.fingerprint(), b.fingerprint());
  X509* same_key = X509_dup(a.certificate());
  X509_NAME* name = X509_get_subject_name(same_key);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, (const unsigned char*)"other", -1, -1, 0);
  EXPECT_EQ(public_key_fingerprint(same_key), a.fingerprint());
  X509_free(same_key);
}

struct verdict_case {
  const char* what;
  bool in_trust_store;
  const char* expected_host;   // the name the socket is told to expect
  int stored;                  // 0 no key stored, 1 the server's key, 2 another key; 3 and 4 the same,
                               // marked as vouched for by the trust store before
  bool with_keys;              // a key list at all
  server_trust verdict;
  bool connects;
};

TEST_F(identity_test, verdicts) {
  const verdict_case cases[] = {
      {"unknown server: first use", false, "127.0.0.1", 0, true, server_trust::first_use, true},
      {"the key trusted before", false, "127.0.0.1", 1, true, server_trust::known_key, true},
      {"another key than before", false, "127.0.0.1", 2, true, server_trust::key_changed, false},
      {"no key list: only the store may vouch", false, "127.0.0.1", 0, false, server_trust::refused, false},
      {"trust store and matching name", true, "127.0.0.1", 0, false, server_trust::trusted_by_store, true},
      {"trust store outranks an old key", true, "127.0.0.1", 2, true, server_trust::trusted_by_store, true},
      {"trust store, DNS name in the certificate", true, "localhost", 0, false, server_trust::trusted_by_store,
       true},
      {"trust store but another name: the key decides", true, "game.example", 2, true, server_trust::key_changed,
       false},
      {"trust store but another name, first use", true, "game.example", 0, true, server_trust::first_use, true},
      {"vouched for before, the same key no longer is", false, "127.0.0.1", 3, true, server_trust::vouching_lost,
       false},
      {"vouched for before, a self-signed other key", false, "127.0.0.1", 4, true, server_trust::vouching_lost,
       false},
      {"vouched for before and still", true, "127.0.0.1", 4, true, server_trust::trusted_by_store, true},
  };
  for (const verdict_case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();  // a fresh context: trust store additions stay with their case
    tls_test_server server;
    test_certificate server_certificate, other;
    server.use_certificate(server_certificate);
    if (c.in_trust_store) add_to_trust_store(server_certificate.certificate());
    known_server_keys keys;
    bool vouched = c.stored >= 3;
    if (c.stored % 2 == 1) keys.store(c.expected_host, server.port(), server.fingerprint().c_str(), vouched);
    if (c.stored != 0 && c.stored % 2 == 0)
      keys.store(c.expected_host, server.port(), other.fingerprint().c_str(), vouched);
    const std::string stored_key = c.stored % 2 == 1 ? server.fingerprint() : other.fingerprint();
    quor_tcp_socket s;
    s.set_server_identity(c.expected_host, server.port(), c.with_keys ? &keys : nullptr);
    bool server_saw_handshake = false;
    int result = handshake(server, s, &server_saw_handshake);
    EXPECT_EQ(result, c.connects ? 1 : -1);
    EXPECT_EQ(server_saw_handshake, c.connects);
    const server_identity& seen = s.get_server_identity();
    EXPECT_EQ((int)seen.verdict, (int)c.verdict) << server_trust_name(seen.verdict);
    EXPECT_EQ(seen.presented, server.fingerprint());
    if (c.verdict == server_trust::key_changed || c.verdict == server_trust::vouching_lost) {
      EXPECT_EQ(seen.trusted, stored_key);
      EXPECT_EQ(s.get_write_error(), ECONNABORTED);
    }
    // The socket's check never writes the list: storing a first-use key is its user's decision.
    EXPECT_EQ(keys.entries().size(), c.stored ? 1u : 0u);
  }
}

TEST_F(identity_test, a_connect_without_a_server_name_is_refused) {
  tls_test_server server;
  quor_tcp_socket s;
  log_capture log;
  EXPECT_EQ(handshake(server, s), -1);
  EXPECT_EQ(s.get_write_error(), ECONNABORTED);
  EXPECT_TRUE(log.contains("no server name to check the certificate against"));
}

TEST_F(identity_test, tls_1_1_is_refused) {
  tls_test_server server(0, TLS1_1_VERSION);
  // The server really speaks TLS 1.1: a client that still allows it gets through.
  {
    SSL_CTX* old_client = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_security_level(old_client, 0);
    SSL_CTX_set_cipher_list(old_client, "DEFAULT:@SECLEVEL=0");
    SSL_CTX_set_min_proto_version(old_client, TLS1_VERSION);
    SSL_CTX_set_max_proto_version(old_client, TLS1_1_VERSION);
    server.serve([](SSL*, int) {});
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t)server.port());
    address.sin_addr = loopback();
    ASSERT_EQ(connect(fd, (sockaddr*)&address, sizeof address), 0);
    SSL* tls = SSL_new(old_client);
    SSL_set_fd(tls, fd);
    EXPECT_EQ(SSL_connect(tls), 1);
    EXPECT_EQ(SSL_version(tls), TLS1_1_VERSION);
    SSL_free(tls);
    close(fd);
    SSL_CTX_free(old_client);
    server.join();
  }
  known_server_keys keys;
  quor_tcp_socket s;
  trust_test_server(s, server, keys);
  log_capture log;
  bool server_saw_handshake = true;
  EXPECT_EQ(handshake(server, s, &server_saw_handshake), -1);
  EXPECT_FALSE(server_saw_handshake);
  EXPECT_EQ(s.get_write_error(), ECONNABORTED);
  EXPECT_TRUE(log.contains("SSL connect failed in quor_tcp_socket::ssl_retry_connect()."));
  // Refused before any certificate was looked at.
  EXPECT_EQ((int)s.get_server_identity().verdict, (int)server_trust::not_checked);
}

}  // namespace
