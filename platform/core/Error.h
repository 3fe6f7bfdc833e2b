#pragma once

#include <QString>

namespace platform {

// An error value as I/O operations report it: a domain, a code and a readable description.
class Error {
 public:
  Error() = default;
  Error(QString domain, int code, QString description)
      : domain_(std::move(domain)), code_(code), description_(std::move(description)) {}

  const QString& domain() const { return domain_; }
  int code() const { return code_; }
  QString localizedDescription() const { return description_; }
  // The full textual form, as a log line shows an error: domain, code and description
  // (Error Domain=YourApp Code=0 "No data received").
  QString debugDescription() const {
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"")
        .arg(domain_, QString::number(code_), description_);
  }

 private:
  QString domain_;
  int code_ = 0;
  QString description_;
};

}  // namespace platform
