#pragma once

namespace rf::po {

// What the field kernels run on: the widest vectors the processor has
// (four doubles with 256-bit registers), or two lanes everywhere, what a
// processor without them gets.
enum class Vectors { Widest, TwoLanes };

}  // namespace rf::po
