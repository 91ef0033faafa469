// Certificates made at test time: a certificate authority of the tests' own, written to a
// temporary folder so that the HTTP client can be told to trust it, and server certificates it
// signs.
#pragma once

#include <string>
#include <vector>

struct evp_pkey_st;
struct x509_st;

namespace varnel_test {

struct TestCertificate {
  std::string certPem;
  std::string keyPem;
};

class TestCertificates {
 public:
  // A new authority named `name`; its certificate is written to caFile().
  explicit TestCertificates(const std::string& name = "Varnel Test CA");
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  const std::string& caFile() const { return caFile_; }
  // A server certificate for these names, signed by this authority. Entries that parse as IPv4
  // addresses become IP names, the others DNS names.
  TestCertificate issue(const std::vector<std::string>& names) const;

 private:
  std::string folder_;
  std::string caFile_;
  evp_pkey_st* caKey_ = nullptr;
  x509_st* caCert_ = nullptr;
};

}  // namespace varnel_test
