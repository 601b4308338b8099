// A null-safe, read-only view of a parsed JSON answer. Every step (a member, an element) gives a value
// again, an absent one when the key or position is not there or the node has the wrong type, so a reader
// can walk an answer without checking each step; absent values read as 0, 0.0 or "".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct cJSON;

class JsonValue {
  public:
    JsonValue() = default;
    explicit JsonValue(const cJSON* node) : node_(node) {}

    bool exists() const { return node_ != nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isNumber() const;
    bool isString() const;

    // A member of an object; absent when this is no object or has no such key (keys match exactly).
    JsonValue operator[](std::string_view key) const;
    // An element of an array; absent past the end or when this is no array.
    JsonValue at(size_t index) const;
    // Elements of an array or members of an object; 0 for anything else.
    size_t size() const;
    // The answers' rule for lists and objects: present with at least one element or member.
    bool hasElements() const { return size() > 0; }

    // Numbers read as numbers and as decimal texts (the wire sends wide numbers as texts); true and false
    // read as 1 and 0. Values outside the target's range saturate; anything else reads as the fallback.
    int32_t toInt32(int32_t fallback = 0) const;
    int64_t toInt64(int64_t fallback = 0) const;
    double toDouble(double fallback = 0) const;
    // A text as it stands; a number as its decimal text; anything else as "".
    std::string toString() const;

    // Iterates the elements of an array or the members of an object; nothing for anything else.
    class Iterator {
      public:
        explicit Iterator(const cJSON* node) : node_(node) {}
        JsonValue operator*() const { return JsonValue(node_); }
        Iterator& operator++();
        bool operator==(const Iterator&) const = default;

      private:
        const cJSON* node_;
    };
    Iterator begin() const;
    Iterator end() const { return Iterator(nullptr); }

    // The key of this value within its object; "" for an element of an array.
    std::string_view key() const;

  private:
    friend class JsonMembers;
    const cJSON* node_ = nullptr;
};

// Looks members of one object up by key, each search starting after the member found last and going
// round once: keys asked in the order the object holds them are found in one step each, which a field
// list reading what the same list wrote always does. Absent as JsonValue's operator[] is.
class JsonMembers {
  public:
    explicit JsonMembers(JsonValue object);
    JsonValue operator[](std::string_view key);

  private:
    const cJSON* first_ = nullptr;
    const cJSON* next_ = nullptr;
};

// Owns a parsed JSON text. A text that does not parse gives a document whose root is absent.
class JsonDocument {
  public:
    static JsonDocument parse(std::string_view text);

    bool ok() const { return tree_ != nullptr; }
    JsonValue root() const { return JsonValue(tree_.get()); }

  private:
    struct Deleter {
        void operator()(cJSON* tree) const;
    };
    std::unique_ptr<cJSON, Deleter> tree_;
};

// Reads a decimal text the way the C library's 64-bit text-to-integer conversion does: leading spaces and a
// sign, then digits up to the first other character, saturating outside the 64-bit range; 0 for no digits.
int64_t parseDecimalInt64(std::string_view text);
