#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

// Why a decode failed: a description and the path of keys and indices to the faulty value. Callers
// only look at success or failure; the text helps when a bundled file is edited by hand.
struct DecodingError {
  std::string description;
  std::string codingPath;

  // Puts one enclosing key in front of the path while the failure travels up the tree.
  DecodingError& within(std::string_view key);
  DecodingError& within(std::size_t index);

  std::string text() const;
};

// The record, or why it could not be decoded. No exception leaves a decoder.
template <typename T>
class Decoded {
 public:
  Decoded(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Decoded(DecodingError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const DecodingError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, DecodingError> state_;
};
