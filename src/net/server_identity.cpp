/*
 * Decides whether the server a TLS handshake reached is the one a connection was meant for.
 * attach_server_identity sets the expected name or IP address on a fresh handle and stores a
 * pointer to the server_identity in the handle's ex-data slot. During the handshake,
 * check_server_certificate runs as the context's verify callback, reads that pointer back, asks
 * the trust store first, and otherwise judges the public-key fingerprint against the known keys.
 * It writes the verdict into the identity. So attach must come before the handshake, and the
 * identity must stay alive until the handshake ends, because the handle holds only a pointer.
 */
#include "net/server_identity.h"

#include <arpa/inet.h>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "config/known_server_keys.h"
#include "util/debug_log.h"

namespace {

// Every handle shares one ex-data slot index, made only once even when threads race. It stays -1
// when no slot could be made, and attach then refuses.
int identity_index() {
  static int index = -1;
  static std::once_flag made;
  std::call_once(made, [] { index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr); });
  return index;
}

// IPv4 and IPv6 literals are matched against the certificate's IP addresses rather than its names.
// inet_pton returns 1 only for a well-formed address, and 16 bytes hold either family.
bool is_ip_literal(const char* host) {
  unsigned char address[16];
  return inet_pton(AF_INET, host, address) == 1 || inet_pton(AF_INET6, host, address) == 1;
}

// Only debug levels above 1 log the verdict. The trust store's reason is logged only above level
// 2, and only when the store did not vouch.
void log_verdict(const server_identity& identity) {
  if (debug_level <= 1) return;
  debug_log("check_server_certificate() - server '%.255s' port %d: %s, key %s.\n", identity.host.c_str(),
            identity.port, server_trust_name(identity.verdict),
            identity.presented.empty() ? "unknown" : identity.presented.c_str());
  if (identity.verdict != server_trust::trusted_by_store && debug_level > 2)
    debug_log("check_server_certificate() - the trust store did not vouch for it: %s.\n",
              X509_verify_cert_error_string(identity.store_error));
}

}  // namespace

std::string public_key_fingerprint(X509* certificate) {
  if (!certificate) return "";
  // i2d allocates der itself, so it is freed on every path once the digest has been attempted.
  unsigned char* der = nullptr;
  int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &der);
  if (length <= 0) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_length = 0;
  bool made = EVP_Digest(der, (size_t)length, digest, &digest_length, EVP_sha256(), nullptr) == 1;
  OPENSSL_free(der);
  if (!made) return "";
  // A 32-byte SHA-256 digest encodes to 44 base64 characters plus a NUL, well inside the 4*64/3+4
  // bytes. The result is "SHA256:" plus those 44, 51 characters.
  unsigned char text[4 * EVP_MAX_MD_SIZE / 3 + 4];
  int text_length = EVP_EncodeBlock(text, digest, (int)digest_length);
  return "SHA256:" + std::string((const char*)text, (size_t)text_length);
}

bool attach_server_identity(SSL* tls, server_identity* identity) {
  if (!tls || !identity || identity->host.empty()) return false;
  const char* host = identity->host.c_str();
  // The result fields are reset, so an identity reused for a second handshake reports only that
  // handshake.
  identity->verdict = server_trust::not_checked;
  identity->presented.clear();
  identity->trusted.clear();
  identity->store_error = 0;
  bool named;
  if (is_ip_literal(host)) {
    named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), host) == 1;
  } else {
    // The name also goes out as SNI, so a server with several names shows the right certificate.
    named = SSL_set1_host(tls, host) == 1 && SSL_set_tlsext_host_name(tls, host) == 1;
  }
  // Failing to set the name, the slot index or the pointer all return false. The check would then
  // find no identity, and no server could be trusted.
  if (!named || identity_index() < 0 || !SSL_set_ex_data(tls, identity_index(), identity)) {
    if (debug_level > 0) debug_log("Error in attach_server_identity(), unable to name the server '%.255s'.\n", host);
    return false;
  }
  return true;
}

int check_server_certificate(X509_STORE_CTX* store, void*) {
  // The handle comes from the store context's own ex-data. It is null when the check does not
  // belong to a TLS handshake.
  SSL* tls = (SSL*)X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx());
  server_identity* identity = tls ? (server_identity*)SSL_get_ex_data(tls, identity_index()) : nullptr;
  if (!identity) {
    // A handshake nobody named a server for cannot be checked, so it is not trusted.
    if (debug_level > 0) debug_log("Error in check_server_certificate(), no server identity to check against.\n");
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
  // The system's trust store, with the host name check attach_server_identity asked for.
  if (X509_verify_cert(store) == 1) {
    identity->verdict = server_trust::trusted_by_store;
    identity->presented = public_key_fingerprint(X509_STORE_CTX_get0_cert(store));
    log_verdict(*identity);
    return 1;
  }
  // The store's error is kept for the log and the caller. The fingerprint is of the certificate
  // being verified.
  identity->store_error = X509_STORE_CTX_get_error(store);
  identity->presented = public_key_fingerprint(X509_STORE_CTX_get0_cert(store));
  // The cases in order: no fingerprint or no key list is refused; no entry is first use; an entry
  // the store once vouched for is vouching_lost, even when the key still matches; otherwise an
  // equal fingerprint is known_key and a different one is key_changed.
  const known_server_key* known = identity->keys ? identity->keys->entry(identity->host.c_str(), identity->port) : nullptr;
  if (identity->presented.empty() || !identity->keys) {
    identity->verdict = server_trust::refused;
  } else if (!known) {
    identity->verdict = server_trust::first_use;
  } else {
    identity->trusted = known->fingerprint;
    if (known->vouched_by_authority)
      identity->verdict = server_trust::vouching_lost;
    else
      identity->verdict = identity->presented == known->fingerprint ? server_trust::known_key : server_trust::key_changed;
  }
  log_verdict(*identity);
  // Returning 0 fails the handshake, with the store's own error left in place.
  if (identity->verdict == server_trust::key_changed || identity->verdict == server_trust::vouching_lost ||
      identity->verdict == server_trust::refused)
    return 0;
  // The key itself is what is trusted here; the store's objection no longer applies.
  X509_STORE_CTX_set_error(store, X509_V_OK);
  return 1;
}

const char* server_trust_name(server_trust verdict) {
  switch (verdict) {
    case server_trust::not_checked: return "not checked";
    case server_trust::trusted_by_store: return "trusted by the system's certificates";
    case server_trust::known_key: return "the key trusted before";
    case server_trust::first_use: return "first use";
    case server_trust::key_changed: return "KEY CHANGED, refused";
    case server_trust::vouching_lost: return "NO LONGER VOUCHED FOR by the system's certificates, refused";
    case server_trust::refused: return "refused";
  }
  return "?";
}
