#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include "platform/ui/ViewController.h"

namespace containers_test {

// A screen that writes each life-cycle call, prefixed with its name, into a shared log.
class RecordingVC : public platform::ViewController {
 public:
  RecordingVC(const QString& name, QStringList* log) : name_(name), log_(log) { setTitle(name); }

  void viewDidLoad() override { log_->append(name_ + ".didLoad"); }
  void viewWillAppear(bool) override { log_->append(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_->append(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_->append(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_->append(name_ + ".didDisappear"); }

 private:
  QString name_;
  QStringList* log_;
};

// Runs the deletions that containers schedule for screens they let go.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace containers_test
