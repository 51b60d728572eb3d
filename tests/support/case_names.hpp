#pragma once
// Readable names for the cases of a parameterised suite, so that a run (and
// ctest) lists "RegularRows/HandLayoutExamples.FirstCardAndPitch/Cards16"
// instead of an index or a dump of the parameter's bytes.
#include <gtest/gtest.h>

#include <string>

namespace zok::test {

// Names each case by the `name` field of its parameter.
struct ByCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace zok::test
