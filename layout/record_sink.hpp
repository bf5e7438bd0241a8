#pragma once

#include <array>
#include <span>

#include "layout/layout.hpp"

namespace rf {

// A destination for rendered layouts: the console, the listing file or an
// export file.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void write(const Record& record) = 0;

  // Renders `layout` with `values` and writes it.
  template <class... V>
  void put(const Layout& layout, const V&... values) {
    const std::array<FieldValue, sizeof...(V)> fields{FieldValue(values)...};
    putFields(layout, fields);
  }
  void putFields(const Layout& layout, std::span<const FieldValue> fields) {
    layout.render(fields, scratch_);
    write(scratch_);
  }

 private:
  Record scratch_;
};

}  // namespace rf
