/*
 * Keeps a process-wide registry of named storyboards, each mapping identifiers to factories of new
 * screens. Lookup ends the process through qFatal when an identifier is missing or its factory
 * returns null. `wrongClass` reports the header's failed casts with a readable type name.
 */
#include "platform/ui/Storyboard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace platform {

Storyboard& Storyboard::named(const QString& name) {
  // The registry owns its storyboards and lives for the process, so references handed out never
  // dangle while anything can use them; they go with it at exit.
  static std::map<QString, std::unique_ptr<Storyboard>> storyboards;
  // operator[] inserts an empty pointer for a new name, which the next line fills on first use.
  std::unique_ptr<Storyboard>& storyboard = storyboards[name];
  if (!storyboard) storyboard.reset(new Storyboard(name));
  return *storyboard;
}

void Storyboard::registerScene(const QString& identifier, Factory factory) {
  scenes_.insert(identifier, std::move(factory));
}

ViewController* Storyboard::instantiateViewController(const QString& identifier) const {
  const auto it = scenes_.constFind(identifier);
  if (it == scenes_.constEnd())
    qFatal("Storyboard \"%s\" has no scene with identifier \"%s\"", qPrintable(name_),
           qPrintable(identifier));
  ViewController* vc = (*it)();
  if (!vc)
    qFatal("Storyboard \"%s\": the scene \"%s\" made no view controller", qPrintable(name_),
           qPrintable(identifier));
  return vc;
}

void Storyboard::wrongClass(const QString& identifier, ViewController* vc, const char* expected) const {
  int status = 0;
  // `__cxa_demangle` returns malloc'd memory, hence `std::free` as the deleter. If demangling
  // fails, status is nonzero and the raw type name is printed instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(expected, nullptr, nullptr, &status),
                                                   std::free);
  const char* expectedName = status == 0 && demangled ? demangled.get() : expected;
  qFatal("Storyboard \"%s\": the scene \"%s\" is a %s, not a %s", qPrintable(name_), qPrintable(identifier),
         vc->metaObject()->className(), expectedName);
}

}  // namespace platform
