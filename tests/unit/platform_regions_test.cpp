// The headless desktop's shapes against the regions the platform builds for the same figures,
// recorded under Wine by the end-to-end tests.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/headless_window.h"

namespace {

// Just enough JSON for the data file: objects, arrays, strings and integers.
struct Json {
  // A default-constructed Json holds monostate; the accessors below throw std::bad_variant_access
  // on the wrong kind, and a missing key throws std::out_of_range, failing the test.
  std::variant<std::monostate, long long, std::string, std::vector<Json>,
               std::map<std::string, Json>>
      value;
  [[nodiscard]] const std::vector<Json>& array() const {
    return std::get<std::vector<Json>>(value);
  }
  [[nodiscard]] const Json& operator[](const std::string& key) const {
    return std::get<std::map<std::string, Json>>(value).at(key);
  }
  [[nodiscard]] long long integer() const { return std::get<long long>(value); }
  [[nodiscard]] const std::string& string() const { return std::get<std::string>(value); }
};

class Parser {
 public:
  explicit Parser(std::string text) : text_(std::move(text)) {}

  // Recursive descent from pos_: whitespace is skipped, then the first character picks object,
  // array, string or integer, and pos_ ends just past the value read.
  Json parse() {
    skip();
    const char c = text_.at(pos_);
    Json json;
    if (c == '{') {
      std::map<std::string, Json> object;
      ++pos_;
      // Commas are optional here, so a trailing comma or a missing one is accepted; a key that is
      // not a string throws through string().
      for (skip(); text_.at(pos_) != '}'; skip()) {
        std::string key = parse().string();
        skip();
        expect(':');
        object.emplace(std::move(key), parse());
        skip();
        if (text_.at(pos_) == ',') ++pos_;
      }
      ++pos_;
      json.value = std::move(object);
    } else if (c == '[') {
      std::vector<Json> array;
      ++pos_;
      for (skip(); text_.at(pos_) != ']'; skip()) {
        array.push_back(parse());
        skip();
        if (text_.at(pos_) == ',') ++pos_;
      }
      ++pos_;
      json.value = std::move(array);
    } else if (c == '"') {
      std::string s;
      // A backslash makes the next character be taken as it stands, so the escapes for a quote and
      // a backslash work, while other escapes keep only the letter after the backslash.
      for (++pos_; text_.at(pos_) != '"'; ++pos_) {
        if (text_[pos_] == '\\') ++pos_;
        s += text_.at(pos_);
      }
      ++pos_;
      json.value = std::move(s);
    } else {
      std::size_t used = 0;
      // Integers only: stoll reads at most 24 characters and reports in used how many it took;
      // text with no leading number throws std::invalid_argument.
      json.value = std::stoll(text_.substr(pos_, 24), &used);
      pos_ += used;
    }
    return json;
  }

 private:
  // Bounds-checked so whitespace at the end of the text is fine; the at() calls elsewhere throw
  // std::out_of_range if the text ends inside a value.
  void skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  void expect(char c) {
    if (text_.at(pos_) != c) throw std::runtime_error("bad JSON");
    ++pos_;
  }
  std::string text_;
  std::size_t pos_ = 0;
};

// An array whose first item is "ellipse" is followed by four integers for its box; with any other
// first item, the second item counts the corners and x, y pairs follow, so [name, 3, 0, 0, 10, 0,
// 0, 10] gives a triangle.
ui::Shape ShapeOf(const Json& shape) {
  const auto& items = shape.array();
  const auto at = [&](std::size_t i) { return static_cast<std::int32_t>(items.at(i).integer()); };
  if (items.at(0).string() == "ellipse") {
    return ui::Shape({ui::ShapeEllipse{{at(1), at(2), at(3), at(4)}}});
  }
  ui::ShapePolygon polygon;
  const std::size_t corners = static_cast<std::size_t>(at(1));
  for (std::size_t i = 0; i < corners; ++i)
    polygon.corners.push_back({at(2 + 2 * i), at(3 + 2 * i)});
  return ui::Shape({polygon});
}

TEST(PlatformRegions, HeadlessShapesCoverExactlyThePlatformsPixels) {
  // QUILLO_PLATFORM_REGIONS must be defined at build time as the path of the recorded data.
  std::ifstream file(QUILLO_PLATFORM_REGIONS);
  ASSERT_TRUE(file) << QUILLO_PLATFORM_REGIONS;
  std::stringstream text;
  text << file.rdbuf();
  const Json data = Parser(text.str()).parse();
  ASSERT_FALSE(data["cases"].array().empty());
  for (const Json& c : data["cases"].array()) {
    const ui::Shape shape = ShapeOf(c["shape"]);
    // Maps each row y to its spans [x0, x1), read from rows shaped as [y, [[x0, x1], ...]].
    std::map<int, std::vector<std::pair<int, int>>> expected;
    for (const Json& row : c["rows"].array()) {
      for (const Json& span : row.array().at(1).array()) {
        expected[static_cast<int>(row.array().at(0).integer())].emplace_back(
            static_cast<int>(span.array().at(0).integer()),
            static_cast<int>(span.array().at(1).integer()));
      }
    }
    // Every pixel of a generous box around the figure: inside exactly where the platform says.
    for (int y = -40; y < 760; ++y) {
      for (int x = -40; x < 140; ++x) {
        bool platform = false;
        if (const auto it = expected.find(y); it != expected.end()) {
          // Spans are half-open, so x1 itself lies outside.
          for (const auto& [x0, x1] : it->second) platform = platform || (x >= x0 && x < x1);
        }
        // ASSERT stops at the first mismatching pixel and names the case and the pixel.
        ASSERT_EQ(headless::ShapeContains(shape, {x, y}), platform)
            << c["name"].string() << " at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
