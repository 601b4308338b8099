// The "params" of one command, written where a builder calls it:
//
//     return request(6001, {{"an", airshipNo}, {"lv", level}});   // "params":{"an":3,"lv":4}
//     return request(1101, RequestParams::null());                 // "params":null
//     return request(5027, {});                                    // "params":{}
//     return request(4019, RequestParams::array({1, 2, 3}));       // "params":[1,2,3]
//     return request(1009, RequestParams::absent());               // no "params" at all
//
// Keys keep the order they are written in. Integers are printed exactly, all 64 bits of them.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct cJSON;

class RequestParams;

// One value inside the params: an integer, a real number, a text, or a nested list or object.
class RequestValue {
  public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) RequestValue(T number) : value_(static_cast<std::int64_t>(number)) {}
    template <std::floating_point T>
    RequestValue(T number) : value_(static_cast<double>(number)) {}
    RequestValue(std::string_view text) : value_(std::string(text)) {}
    RequestValue(const char* text) : value_(std::string(text)) {}
    RequestValue(const std::string& text) : value_(text) {}
    RequestValue(RequestParams params);

    // A new cJSON item for this value; the caller owns it.
    cJSON* toJson() const;

  private:
    std::variant<std::int64_t, double, std::string, std::shared_ptr<const RequestParams>> value_;
};

class RequestParams {
  public:
    using Field = std::pair<std::string_view, RequestValue>;

    // An object with these fields, in this order; no fields gives {}.
    RequestParams() = default;
    RequestParams(std::initializer_list<Field> fields);

    static RequestParams null();
    static RequestParams absent();
    static RequestParams array(std::vector<RequestValue> elements);

    RequestParams& add(std::string_view key, RequestValue value);
    bool isAbsent() const { return form_ == Form::Absent; }

    // A new cJSON item for these params; null when they are absent. The caller owns it.
    cJSON* toJson() const;

  private:
    enum class Form { Object, Array, Null, Absent };
    Form form_ = Form::Object;
    std::vector<std::pair<std::string, RequestValue>> fields_;  // Object
    std::vector<RequestValue> elements_;                        // Array
};
