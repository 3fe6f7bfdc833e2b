#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Plain console output: one line per print, no level, no timestamp. Safe from any thread.
class Console {
 public:
  static void print(const QString& line);

  // While a Capture exists, printed lines go to it instead of standard output, so tests can read
  // them. Captures nest: the newest one receives the lines.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    QStringList lines() const;
    bool contains(const QString& line) const;
    void clear();

   private:
    friend class Console;
    void append(const QString& line);
    Capture* previous_ = nullptr;
    QStringList lines_;
  };
};

}  // namespace platform
