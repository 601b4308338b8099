/*
 * Holds a command's parameters as C++ values and turns them into a cJSON tree on demand.
 * RequestParams::toJson builds the container and asks each RequestValue for its item; a nested
 * value calls back into RequestParams::toJson, so the depth follows the data. The caller frees
 * only the root, because added items belong to their container.
 */
#include "network/RequestParams.h"

#include <cjson/cJSON.h>

namespace {

// cJSON keeps numbers as doubles, which loses the low digits of large integers; a raw item prints the
// decimal text exactly as given.
cJSON* integerItem(std::int64_t number) {
    // 9007199254740993 would become 9007199254740992 as a double. cJSON copies the text, so the
    // temporary string may end here.
    return cJSON_CreateRaw(std::to_string(number).c_str());
}

// Merges the lambdas into one callable, so std::visit picks the overload by the type held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The shared pointer lets a value contain the type that itself contains values; copies share one
// unchanging nested object.
RequestValue::RequestValue(RequestParams params) : value_(std::make_shared<const RequestParams>(std::move(params))) {}

cJSON* RequestValue::toJson() const {
    return std::visit(Overloaded{
                          [](std::int64_t number) { return integerItem(number); },
                          [](double number) { return cJSON_CreateNumber(number); },
                          [](const std::string& text) { return cJSON_CreateString(text.c_str()); },
                          [](const std::shared_ptr<const RequestParams>& nested) { return nested->toJson(); },
                      },
                      value_);
}

RequestParams::RequestParams(std::initializer_list<Field> fields) {
    for (const auto& [key, value] : fields) {
        fields_.emplace_back(std::string(key), value);
    }
}

RequestParams RequestParams::null() {
    RequestParams params;
    params.form_ = Form::Null;
    return params;
}

RequestParams RequestParams::absent() {
    RequestParams params;
    params.form_ = Form::Absent;
    return params;
}

RequestParams RequestParams::array(std::vector<RequestValue> elements) {
    RequestParams params;
    params.form_ = Form::Array;
    params.elements_ = std::move(elements);
    return params;
}

RequestParams& RequestParams::add(std::string_view key, RequestValue value) {
    fields_.emplace_back(std::string(key), std::move(value));
    return *this;
}

cJSON* RequestParams::toJson() const {
    switch (form_) {
        case Form::Object: {
            cJSON* object = cJSON_CreateObject();
            for (const auto& [key, value] : fields_) {
                // A nested absent value yields null, which cJSON refuses to add, so its key is
                // left out. A key added twice appears twice.
                cJSON_AddItemToObject(object, key.c_str(), value.toJson());
            }
            return object;
        }
        case Form::Array: {
            cJSON* array = cJSON_CreateArray();
            for (const RequestValue& element : elements_) {
                cJSON_AddItemToArray(array, element.toJson());
            }
            return array;
        }
        case Form::Null:
            return cJSON_CreateNull();
        case Form::Absent:
            break;
    }
    // Reached for Absent: null here means no item at all, unlike the JSON null made above.
    return nullptr;
}
