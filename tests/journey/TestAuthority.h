#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace journey {

// A certificate authority made for the test with openssl, and the server certificates it signs. The
// test process trusts it through trust(), the way a device trusts a public authority; the app's
// code is given nothing.
class TestAuthority {
 public:
  struct Certificate {
    QString certificate;  // PEM file
    QString key;          // PEM file
  };

  TestAuthority();
  // Why the authority could not be made; empty when it was.
  QString error() const { return error_; }

  // A server certificate signed by the authority for `subjectAltName` ("IP:127.0.0.1", say).
  std::optional<Certificate> issue(const QString& name, const QString& subjectAltName);
  // A certificate for 127.0.0.1 that signs itself.
  std::optional<Certificate> selfSigned(const QString& name);

  // Adds the authority to this process's default TLS configuration until the returned scope goes.
  class Trust {
   public:
    explicit Trust(const TestAuthority& authority);
    ~Trust();
    Trust(const Trust&) = delete;
    Trust& operator=(const Trust&) = delete;

   private:
    QSslConfiguration before_;
  };

 private:
  bool openssl(const QStringList& arguments);
  QString path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  QString error_;
};

}  // namespace journey
