/*
 * Builds a throwaway certificate authority by running the openssl command line inside a temporary
 * folder, then signs server certificates with it or makes self-signed ones. Every step goes
 * through openssl(), which stops running anything once error_ holds a message, so one early
 * failure makes every later issue() or selfSigned() return nothing and callers read the reason
 * from error(). The constructor must succeed first, since issue() and Trust read ca.crt and ca.key
 * from the folder by name. Trust swaps the process-wide default TLS configuration for one that
 * also accepts the authority, and puts the old one back when it ends.
 */
#include "tests/journey/TestAuthority.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>

namespace journey {

namespace {
// Small, quick keys: the tests make several.
const QStringList kNewKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
}  // namespace

// If the temporary folder cannot be made, error_ is set before any openssl run, so every later
// call fails at once.
TestAuthority::TestAuthority() {
  if (!dir_.isValid()) {
    error_ = QStringLiteral("cannot make a temporary folder");
    return;
  }
  // Makes the authority in one step: a new P-256 key without a passphrase (-nodes), a self-signed
  // certificate valid for two days, marked as a CA that may sign certificates, so the certificates
  // issue() signs chain to it.
  openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kNewKey +
          QStringList{QStringLiteral("-keyout"), path("ca.key"), QStringLiteral("-out"), path("ca.crt"),
                      QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                      QStringLiteral("/CN=Tavrin Test Authority"), QStringLiteral("-addext"),
                      QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                      QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
}

// Returns false without running anything once an earlier step has failed, which keeps the first
// error message.
bool TestAuthority::openssl(const QStringList& arguments) {
  if (!error_.isEmpty()) return false;
  QProcess process;
  // Merged channels let the error message below carry both what openssl printed and its
  // diagnostics.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("openssl"), arguments);
  // A timeout after 30 s, a crash or a nonzero exit code each count as failure; the message names
  // the subcommand (the first argument).
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    error_ = QStringLiteral("openssl %1 failed (scripts/setup.sh installs openssl): %2")
                 .arg(arguments.value(0), QString::fromLocal8Bit(process.readAll()) + process.errorString());
    return false;
  }
  return true;
}

// Two openssl runs: a new key with a signing request, then the authority signing that request with
// the extensions file.
std::optional<TestAuthority::Certificate> TestAuthority::issue(const QString& name,
                                                               const QString& subjectAltName) {
  // The extensions make a leaf server certificate (CA:FALSE, serverAuth) for the given
  // subjectAltName. A failed write only sets error_, so the openssl calls below return false at
  // once and the result is nothing.
  QFile extensions(path(name + ".ext"));
  if (!extensions.open(QIODevice::WriteOnly) ||
      extensions.write(
          QStringLiteral("subjectAltName=%1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
              .arg(subjectAltName)
              .toUtf8()) < 0)
    error_ = QStringLiteral("cannot write ") + extensions.fileName();
  extensions.close();
  // Every file is named after `name`, so issuing twice with the same name overwrites the first key
  // and certificate.
  const Certificate made{path(name + ".crt"), path(name + ".key")};
  // The || skips signing when making the key fails; -CAcreateserial makes the serial file on the
  // first signing.
  if (!openssl(QStringList{QStringLiteral("req")} + kNewKey +
               QStringList{QStringLiteral("-keyout"), made.key, QStringLiteral("-out"), path(name + ".csr"),
                           QStringLiteral("-subj"), QStringLiteral("/CN=") + name}) ||
      !openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), path(name + ".csr"),
                QStringLiteral("-CA"), path("ca.crt"), QStringLiteral("-CAkey"), path("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), made.certificate,
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                extensions.fileName()}))
    return std::nullopt;
  return made;
}

std::optional<TestAuthority::Certificate> TestAuthority::selfSigned(const QString& name) {
  const Certificate made{path(name + ".crt"), path(name + ".key")};
  if (!openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + kNewKey +
               QStringList{QStringLiteral("-keyout"), made.key, QStringLiteral("-out"), made.certificate,
                           QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                           QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                           QStringLiteral("subjectAltName=IP:127.0.0.1")}))
    return std::nullopt;
  return made;
}

// Copies the current default, adds the authority's certificate to its CA list and installs the
// copy for the whole process.
TestAuthority::Trust::Trust(const TestAuthority& authority)
    : before_(QSslConfiguration::defaultConfiguration()) {
  QSslConfiguration trusting = before_;
  trusting.addCaCertificates(QSslCertificate::fromPath(authority.path("ca.crt")));
  QSslConfiguration::setDefaultConfiguration(trusting);
}

// Restores the saved configuration as a whole, so other changes to the default made while this
// lived are undone too.
TestAuthority::Trust::~Trust() { QSslConfiguration::setDefaultConfiguration(before_); }

}  // namespace journey
