/*
 * Builds the path to a faulty value from the inside out, as the failure travels up through the
 * decoders.
 */
#include "models/DecodingError.h"

DecodingError& DecodingError::within(std::string_view key) {
  std::string path;
  path.reserve(key.size() + 1 + codingPath.size());
  path.append(key);
  // Keys are joined with '.', but an index follows directly: within("a") on "[2].b" gives
  // "a[2].b".
  if (!codingPath.empty() && codingPath.front() != '[') path.push_back('.');
  path.append(codingPath);
  codingPath = std::move(path);
  return *this;
}

DecodingError& DecodingError::within(std::size_t index) {
  std::string path = "[" + std::to_string(index) + "]";
  if (!codingPath.empty() && codingPath.front() != '[') path.push_back('.');
  codingPath = path + codingPath;
  return *this;
}

std::string DecodingError::text() const {
  return codingPath.empty() ? description : description + " at " + codingPath;
}
