#include "numeric/sort3.hpp"

namespace rf {
namespace {

struct Entry {
  float a, b, c;
};

Entry take(const float* ra, const float* rb, const float* rc, int i) { return {ra[i], rb[i], rc[i]}; }

void put(float* ra, float* rb, float* rc, int i, const Entry& e) {
  ra[i] = e.a;
  rb[i] = e.b;
  rc[i] = e.c;
}

bool strictlyAscending(int n, const float* ra) {
  for (int i = 1; i < n; ++i) {
    if (!(ra[i - 1] < ra[i])) return false;
  }
  return true;
}

}  // namespace

void SORT3(int n, float* ra, float* rb, float* rc) {
  // Distinct keys have one sorted order, so keys already in it (as the rays
  // of every ordinary design are) would come out exactly as they stand.
  if (n < 2 || strictlyAscending(n, ra)) return;
  // 1-based heap positions; position p lives at index p - 1.
  int hire = n / 2 + 1;  // next node to sift down while building the heap
  int last = n;          // last position of the heap while taking it apart
  for (;;) {
    Entry moving;
    if (hire > 1) {
      --hire;
      moving = take(ra, rb, rc, hire - 1);
    } else {
      moving = take(ra, rb, rc, last - 1);
      put(ra, rb, rc, last - 1, take(ra, rb, rc, 0));
      if (--last == 1) {
        put(ra, rb, rc, 0, moving);
        return;
      }
    }
    // Sift `moving` down from position hire.
    int parent = hire;
    int child = hire + hire;
    while (child <= last) {
      if (child < last && ra[child - 1] < ra[child]) ++child;
      if (moving.a < ra[child - 1]) {
        put(ra, rb, rc, parent - 1, take(ra, rb, rc, child - 1));
        parent = child;
        child += child;
      } else {
        break;
      }
    }
    put(ra, rb, rc, parent - 1, moving);
  }
}

}  // namespace rf
