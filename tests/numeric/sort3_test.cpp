/*
 * Checks that SORT3 puts keys in ascending order and moves two companion arrays along with them.
 * One helper builds companions that can be recomputed from the key, sorts, and compares the keys
 * with std::sort; the tests feed it small hand-picked orders, ties and larger random arrays.
 * Counts below two are tested separately.
 */
#include "numeric/sort3.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace rf {
namespace {

// Sorts keys with companions b = 10*key + 1 and c = -key and checks that
// the keys ascend and every companion stayed with its key.
void expectSortedWithCompanions(std::vector<float> keys) {
  const int n = static_cast<int>(keys.size());
  std::vector<float> b(keys.size()), c(keys.size());
  for (int i = 0; i < n; ++i) {
    b[i] = 10 * keys[i] + 1;
    c[i] = -keys[i];
  }
  std::vector<float> expected = keys;
  std::sort(expected.begin(), expected.end());
  SORT3(n, keys.data(), b.data(), c.data());
  EXPECT_EQ(keys, expected);
  for (int i = 0; i < n; ++i) {
    // The companions depend on the key alone, so equal keys may end up in any order among
    // themselves. A key of 3 must still have 31 and -3 beside it.
    EXPECT_EQ(b[i], 10 * keys[i] + 1) << i;
    EXPECT_EQ(c[i], -keys[i]) << i;
  }
}

TEST(Sort3, OrdersKeysAndCarriesCompanions) {
  expectSortedWithCompanions({3, 1, 2});
  expectSortedWithCompanions({1, 2});
  expectSortedWithCompanions({2, 1});
  expectSortedWithCompanions({5, 4, 3, 2, 1, 0, -1});
  expectSortedWithCompanions({0, 1, 2, 3, 4, 5, 6, 7});
  expectSortedWithCompanions({2, 2, 1, 2, 1, 1, 3});  // equal keys
  // The fixed seed gives the generator the same sequence on every run, so a failure can be
  // repeated.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> dist(-100, 100);
  for (int n : {201, 202, 17}) {
    std::vector<float> keys(n);
    for (float& k : keys) k = dist(gen);
    expectSortedWithCompanions(keys);
  }
}

TEST(Sort3, FewerThanTwoEntriesAreLeftAlone) {
  float a[] = {4}, b[] = {5}, c[] = {6};
  SORT3(1, a, b, c);
  SORT3(0, a, b, c);
  SORT3(-2, a, b, c);
  EXPECT_EQ(std::make_tuple(a[0], b[0], c[0]), std::make_tuple(4.0f, 5.0f, 6.0f));
}

}  // namespace
}  // namespace rf
