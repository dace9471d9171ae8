// Whether the server at the other end of a TLS connection is the one the player meant: a
// certificate that chains to the system's trust store and names the host is accepted as it
// is; any other is judged by its public key, trusted on first use and refused once it changes.
// Once the trust store has vouched for a host and port, a certificate it does not vouch for is
// refused there as a changed key would be, so trust cannot be downgraded to first use.
#pragma once

#include <openssl/ssl.h>
#include <string>

class known_server_keys;

enum class server_trust {
  not_checked,
  trusted_by_store,  // chains to the trust store and names the host
  known_key,         // the key trusted for this host and port before
  first_use,         // no key known yet for this host and port: trusted now
  key_changed,       // another key than the one trusted before: refused
  vouching_lost,     // the trust store vouched for this host and port before, and now does not: refused
  refused,           // no certificate, no name to check against, or no fingerprint
};

// The server a TLS connection must reach, and what its handshake showed.
struct server_identity {
  std::string host;
  int port = 0;
  // Only read during the handshake; null means only the trust store can vouch for the server.
  const known_server_keys* keys = nullptr;

  server_trust verdict = server_trust::not_checked;
  std::string presented;  // fingerprint of the key the server showed
  std::string trusted;    // the fingerprint trusted before, when one was
  int store_error = 0;    // why the trust store did not vouch (X509_V_ERR_*)
};

// "SHA256:" and the base64 of the SHA-256 digest of the certificate's public key
// (DER SubjectPublicKeyInfo); "" when it cannot be made.
std::string public_key_fingerprint(X509* certificate);

// Names the expected server on a fresh TLS handle (name check, SNI) and ties the identity to
// it for check_server_certificate; false (logged) when it cannot.
bool attach_server_identity(SSL* tls, server_identity* identity);

// The context's certificate check (SSL_CTX_set_cert_verify_callback): 1 accepts the handshake.
int check_server_certificate(X509_STORE_CTX* store, void* unused);

const char* server_trust_name(server_trust verdict);
