/*
 * Builds a small certificate chain in memory with OpenSSL. The constructor makes a self-signed
 * authority and writes its certificate, without the key, to a folder of its own; issue() then
 * signs server certificates with the authority's key and returns them as PEM text. Both go through
 * the same steps: new key, new certificate, issuer name, extensions, and the signature last,
 * because it covers all that was set before. The authority's key and certificate stay in the
 * object until it is destroyed, which also removes the folder.
 */
#include "servers/TestCertificates.hpp"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace varnel_test {

namespace {

// Owning pointers free the OpenSSL objects when check() throws halfway through.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey() {
  Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key");
  return key;
}

template <class Write>
std::string pemOf(Write write) {
  // The memory BIO owns the bytes that `data` points to, so they are copied into the string before
  // it is freed.
  BIO* bio = BIO_new(BIO_s_mem());
  write(bio);
  char* data = nullptr;
  long n = BIO_get_mem_data(bio, &data);
  std::string out(data, static_cast<size_t>(n));
  BIO_free(bio);
  return out;
}

std::string toPem(EVP_PKEY* key) {
  return pemOf([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); });
}

std::string toPem(X509* cert) {
  return pemOf([&](BIO* bio) { PEM_write_bio_X509(bio, cert); });
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context gives the extension code both certificates: "hash" reads the subject's public key,
  // "keyid" the issuer's key identifier.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

Cert newCert(EVP_PKEY* key, const std::string& commonName) {
  static std::atomic<long> serial{1};
  Cert cert(X509_new());
  // Versions count from zero: 2 means X.509 v3, the one that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
  // Valid from an hour ago, which tolerates a small clock difference, until 604800 seconds from
  // now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  return cert;
}

}  // namespace

TestCertificates::TestCertificates(const std::string& name) {
  static std::atomic<int> count{0};
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("varnel-certs-" + std::to_string(getpid()) + "-" + std::to_string(count++));
  std::filesystem::create_directories(dir);
  folder_ = dir.string();

  Key key = newKey();
  Cert cert = newCert(key.get(), name);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
  addExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // issue() depends on this identifier: its "keyid:always" fails when the issuer has none.
  addExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
  check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");
  caFile_ = (dir / "ca.pem").string();
  std::ofstream(caFile_) << toPem(cert.get());
  // Ownership moves to the raw members only after the last throwing step, as the destructor does
  // not run for a constructor that throws.
  caKey_ = key.release();
  caCert_ = cert.release();
}

TestCertificates::~TestCertificates() {
  EVP_PKEY_free(caKey_);
  X509_free(caCert_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

TestCertificate TestCertificates::issue(const std::vector<std::string>& names) const {
  Key key = newKey();
  Cert cert = newCert(key.get(), names.empty() ? "server" : names[0]);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert_));
  std::string alt;
  for (const std::string& n : names) {
    in_addr ip;
    alt += (alt.empty() ? "" : ",") + std::string(inet_pton(AF_INET, n.c_str(), &ip) == 1 ? "IP:" : "DNS:") + n;
  }
  if (!alt.empty()) addExtension(cert.get(), caCert_, NID_subject_alt_name, alt);
  addExtension(cert.get(), caCert_, NID_basic_constraints, "CA:FALSE");
  addExtension(cert.get(), caCert_, NID_key_usage, "critical,digitalSignature");
  addExtension(cert.get(), caCert_, NID_ext_key_usage, "serverAuth");
  addExtension(cert.get(), caCert_, NID_authority_key_identifier, "keyid:always");
  check(X509_sign(cert.get(), caKey_, EVP_sha256()) > 0, "sign");
  return TestCertificate{toPem(cert.get()), toPem(key.get())};
}

}  // namespace varnel_test
