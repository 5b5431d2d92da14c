// The propagation's sine, cosine and arctangent against MPFR's correctly
// rounded values, bit for bit, on arguments of the kinds a run meets.
//
// VZV_TRIGONOMETRY_ARGUMENTS sets the number of arguments of each function
// over all shards (10^7 unless set).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "astrometry/arctangent.h"
#include "astrometry/extended_reference.h"
#include "astrometry/sine_cosine.h"

namespace vazivirire1 {
namespace {

using testing::ReferenceArctangent2;
using testing::ReferenceSineCosine;

constexpr int Shards = 8;
constexpr std::uint64_t DefaultArguments = 10'000'000;

std::uint64_t ArgumentsPerShard() {
  const char* text = std::getenv("VZV_TRIGONOMETRY_ARGUMENTS");
  const std::uint64_t total = text != nullptr ? std::strtoull(text, nullptr, 10) : DefaultArguments;
  return (total + Shards - 1) / Shards;
}

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;  // the 80 bits, padding apart
}

std::string Show(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", v);
  return text;
}

constexpr const char* PhaseName[3] = {"the function", "the quick phase", "the wide phase"};

// How often each fast phase left the decision to the next.
void PrintDeferred(const char* what, std::uint64_t n, const std::uint64_t (&deferred)[3]) {
  std::printf("%s %llu, left open by the quick phase %llu, by the wide phase %llu\n", what,
              static_cast<unsigned long long>(n), static_cast<unsigned long long>(deferred[1]),
              static_cast<unsigned long long>(deferred[2]));
}

// Angles as a run meets them: right ascensions over the circle (and beyond,
// as a file may hold them), declinations over the sphere, both near the table
// points j pi/128 and near the zeros of sine and cosine (0, pi/2, pi, 3pi/2,
// 2pi), and small angles.
class AngleSource {
 public:
  explicit AngleSource(std::uint64_t seed) : random_(seed) {}
  double Next() {
    switch (random_() % 8) {
      case 0:
        return Uniform(0.0, 2.0 * M_PI);
      case 1:
        return Uniform(-2.0 * M_PI, 4.0 * M_PI);
      case 2:
        return std::asin(Uniform(-1.0, 1.0));
      case 3: {
        const double step = std::floor(Uniform(-256.0, 512.0));
        return step * (M_PI / 128.0) + Uniform(-1e-6, 1e-6);
      }
      case 4: {
        const double quarter = std::floor(Uniform(-4.0, 9.0));
        return quarter * M_PI_2 + std::ldexp(Uniform(-1.0, 1.0), -static_cast<int>(random_() % 40));
      }
      case 5: {
        // A whole quarter turn of ulps either side: the nearest doubles.
        const double quarter = std::floor(Uniform(-4.0, 9.0)) * M_PI_2;
        return std::nextafter(quarter, Uniform(-1.0, 1.0) < 0 ? -10.0 : 10.0);
      }
      case 6:
        return std::ldexp(Uniform(-1.0, 1.0), -static_cast<int>(random_() % 40));
      default:
        return Uniform(-M_PI_2, M_PI_2);
    }
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  std::mt19937_64 random_;
};

class SineCosineShard : public ::testing::TestWithParam<int> {};

TEST_P(SineCosineShard, CorrectlyRounded) {
  AngleSource source(100 + static_cast<std::uint64_t>(GetParam()));
  const std::uint64_t n = ArgumentsPerShard();
  std::uint64_t deferred[3] = {};
  int failures = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    const double x = source.Next();
    long double wantS = 0.0L;
    long double wantC = 0.0L;
    ReferenceSineCosine(x, wantS, wantC);
    // The function, and each fast phase where it decides.
    for (int phase = 0; phase < 3; ++phase) {
      long double s = 0.0L;
      long double c = 0.0L;
      if (phase == 0) {
        SineCosine(x, s, c);
      } else if (!(phase == 1 ? sine_cosine_detail::SineCosineQuick(x, s, c)
                              : sine_cosine_detail::SineCosineWide(x, s, c))) {
        ++deferred[phase];
        continue;
      }
      if ((!SameBits(s, wantS) || !SameBits(c, wantC)) && ++failures <= 5) {
        ADD_FAILURE() << PhaseName[phase] << ", x " << Show(x) << ": sin " << Show(s) << " (want "
                      << Show(wantS) << "), cos " << Show(c) << " (want " << Show(wantC) << ")";
      }
    }
  }
  PrintDeferred("arguments", n, deferred);
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, SineCosineShard, ::testing::Range(0, Shards));

// Moved points as a run meets them: directions over the sphere, near the
// poles and near the equator, of lengths near 1; the right ascension takes
// atan2(y, x) of two doubles, the declination atan2(z, sqrtl(x^2 + y^2)).
struct PointSource {
  explicit PointSource(std::uint64_t seed) : random_(seed) {}
  void Next(double& x, double& y, double& z) {
    const double ra = Uniform(-M_PI, M_PI);
    double de = std::asin(Uniform(-1.0, 1.0));
    switch (random_() % 4) {
      case 0:
        de = std::copysign(M_PI_2, de) -
             std::ldexp(Uniform(0.0, 1.0), -static_cast<int>(random_() % 60));
        break;
      case 1:
        de = std::ldexp(Uniform(-1.0, 1.0), -static_cast<int>(random_() % 60));
        break;
      default:
        break;
    }
    const double length = Uniform(0.5, 2.0);
    x = length * std::cos(de) * std::cos(ra);
    y = length * std::cos(de) * std::sin(ra);
    z = length * std::sin(de);
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  std::mt19937_64 random_;
};

class ArctangentShard : public ::testing::TestWithParam<int> {};

TEST_P(ArctangentShard, CorrectlyRoundedInBothForms) {
  PointSource source(200 + static_cast<std::uint64_t>(GetParam()));
  const std::uint64_t n = ArgumentsPerShard();
  std::uint64_t deferred[3] = {};
  int failures = 0;
  for (std::uint64_t i = 0; i < n; ++i) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    source.Next(x, y, z);
    const long double axis = sqrtl(x * x + y * y);
    const long double ys[2] = {y, z};
    const long double xs[2] = {x, axis};
    for (int form = 0; form < 2; ++form) {
      const long double want = ReferenceArctangent2(ys[form], xs[form]);
      for (int phase = 0; phase < 3; ++phase) {
        long double got = 0.0L;
        if (phase == 0) {
          got = Arctangent2(ys[form], xs[form]);
        } else if (!(phase == 1 ? arctangent_detail::ArctangentQuick(ys[form], xs[form], got)
                                : arctangent_detail::ArctangentWide(ys[form], xs[form], got))) {
          ++deferred[phase];
          continue;
        }
        if (!SameBits(got, want) && ++failures <= 5) {
          ADD_FAILURE() << PhaseName[phase] << ", atan2(" << Show(ys[form]) << ", "
                        << Show(xs[form]) << ") gives " << Show(got) << ", want " << Show(want);
        }
      }
    }
  }
  PrintDeferred("argument pairs", 2 * n, deferred);
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, ArctangentShard, ::testing::Range(0, Shards));

}  // namespace
}  // namespace vazivirire1
