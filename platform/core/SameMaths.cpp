// The trigonometric and exponential functions of the C library, given by
// the program itself, so that the desktop (glibc) and the browser
// (emscripten's libc) compute a match bit for bit alike. Their own versions
// differ in the last bit for a few values in every thousand the game feeds
// them (sinf, cosf, tanf, atan2f, acosf; the double sin, cos, atan2, exp),
// and one bit becomes another match within seconds. The program's
// definitions take the place of the library's for all its code, the
// physics library and the maths template library included, because the
// linker resolves the names to the program first.
//
// Each is computed in double precision from +, -, *, / and sqrt alone
// (which IEEE arithmetic rounds the same everywhere), after the classic
// freely distributable algorithms: a three-part reduction by pi/2 and
// minimax polynomials for sine and cosine, a table of four arctangents
// and a polynomial for atan, a reduction by ln 2 and a rational form for
// exp. The float functions round the double result once. Special values
// (NaN, infinities, signed zeros, overflow) follow the C standard.
//
// No libm header is included: their declarations differ between the two
// libraries (exception specifications), and none is needed.

namespace {

constexpr double kInf = __builtin_inf();
constexpr double kNaN = __builtin_nan("");

bool is_nan(double x) { return __builtin_isnan(x); }
bool is_inf(double x) { return __builtin_isinf(x); }
double fabs_(double x) { return __builtin_fabs(x); }

// sin(x + y) and cos(x + y) for |x + y| <= pi/4, y a small tail.
double kernel_sin(double x, double y) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = x * x, v = z * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double kernel_cos(double x, double y) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = x * x;
  const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  const double hz = 0.5 * z, w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x = n * pi/2 + (hi + lo), |hi + lo| <= pi/4 or so; returns n mod 4.
int reduce(double x, double& hi, double& lo) {
  constexpr double kInvPio2 = 6.36619772367581382433e-01;
  constexpr double kPio2_1 = 1.57079632673412561417e+00, kPio2_1t = 6.07710050650619224932e-11;
  constexpr double kPio2_2 = 6.07710050630396597660e-11, kPio2_2t = 2.02226624879595063154e-21;
  if (fabs_(x) <= 7.85398163397448278999e-01) {
    hi = x;
    lo = 0;
    return 0;
  }
  // The game has no angles this large: a full turn off first (exact, if
  // not accurate for the true pi), so the steps below stay in range.
  if (fabs_(x) > 4.0e8) x = __builtin_fmod(x, 6.28318530717958647692);
  const double fn = __builtin_floor(x * kInvPio2 + 0.5);
  double r = x - fn * kPio2_1;
  double w = fn * kPio2_1t;
  double y = r - w;
  // Much cancelled: a second step keeps the accuracy.
  const double t = r;
  w = fn * kPio2_2;
  r = t - w;
  w = fn * kPio2_2t - ((t - r) - w);
  y = r - w;
  hi = y;
  lo = (r - y) - w;
  const double q = fn - 4.0 * __builtin_floor(fn * 0.25);
  return static_cast<int>(q);
}

double portable_sin(double x) {
  if (is_nan(x) || is_inf(x)) return x - x;  // NaN
  if (fabs_(x) < 7.450580596923828125e-9) return x;  // 2^-27: x itself, with its sign
  double hi, lo;
  switch (reduce(x, hi, lo)) {
    case 0: return kernel_sin(hi, lo);
    case 1: return kernel_cos(hi, lo);
    case 2: return -kernel_sin(hi, lo);
    default: return -kernel_cos(hi, lo);
  }
}

double portable_cos(double x) {
  if (is_nan(x) || is_inf(x)) return x - x;
  double hi, lo;
  switch (reduce(x, hi, lo)) {
    case 0: return kernel_cos(hi, lo);
    case 1: return -kernel_sin(hi, lo);
    case 2: return -kernel_cos(hi, lo);
    default: return kernel_sin(hi, lo);
  }
}

double portable_atan(double x) {
  constexpr double atanhi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                               1.57079632679489655800e+00};
  constexpr double atanlo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                               6.12323399573676603587e-17};
  constexpr double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                           -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                           6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                           -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  if (is_nan(x)) return x + x;
  const bool negative = __builtin_signbit(x);
  double a = fabs_(x);
  if (a >= 7.3786976294838206464e19) return negative ? -(atanhi[3] + atanlo[3]) : atanhi[3] + atanlo[3];  // 2^66
  int id;
  if (a < 0.4375) {
    if (a < 1.862645149230957031e-9) return x;  // 2^-29
    id = -1;
  } else if (a < 1.1875) {
    if (a < 0.6875) {
      id = 0;
      a = (2.0 * a - 1.0) / (2.0 + a);
    } else {
      id = 1;
      a = (a - 1.0) / (a + 1.0);
    }
  } else if (a < 2.4375) {
    id = 2;
    a = (a - 1.5) / (1.0 + 1.5 * a);
  } else {
    id = 3;
    a = -1.0 / a;
  }
  const double z = a * a, w = z * z;
  const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
  const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
  if (id < 0) return negative ? -(a - a * (s1 + s2)) : a - a * (s1 + s2);
  const double r = atanhi[id] - ((a * (s1 + s2) - atanlo[id]) - a);
  return negative ? -r : r;
}

double portable_atan2(double y, double x) {
  constexpr double kPi = 3.1415926535897931160e+00, kPiLo = 1.2246467991473531772e-16;
  constexpr double kPio2 = 1.5707963267948965580e+00, kPio4 = 7.8539816339744827900e-01;
  if (is_nan(x) || is_nan(y)) return x + y;
  const bool ny = __builtin_signbit(y), nx = __builtin_signbit(x);
  auto with_sign = [ny](double v) { return ny ? -v : v; };
  if (y == 0) return nx ? with_sign(kPi) : y;
  if (x == 0) return with_sign(kPio2);
  if (is_inf(x)) {
    if (is_inf(y)) return with_sign(nx ? 3 * kPio4 : kPio4);
    return nx ? with_sign(kPi) : with_sign(0.0);
  }
  if (is_inf(y)) return with_sign(kPio2);
  const double ratio = fabs_(y / x);
  double z;
  if (is_inf(ratio)) z = kPio2 + 0.5 * kPiLo;
  else if (nx && ratio < 1e-18) z = 0;
  else z = portable_atan(ratio);
  if (!nx) return with_sign(z);
  return ny ? (z - kPiLo) - kPi : kPi - (z - kPiLo);
}

double portable_exp(double x) {
  constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
  constexpr double kInvLn2 = 1.44269504088896338700e+00;
  constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                   P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                   P5 = 4.13813679705723846039e-08;
  if (is_nan(x)) return x + x;
  if (x > 7.09782712893383973096e+02) return kInf;
  if (x < -7.45133219101941108420e+02) return 0.0;
  double hi = x, lo = 0;
  int k = 0;
  if (fabs_(x) > 3.46573590279972654709e-01) {  // 0.5 ln 2
    k = static_cast<int>(kInvLn2 * x + (x < 0 ? -0.5 : 0.5));
    hi = x - k * kLn2Hi;
    lo = k * kLn2Lo;
    x = hi - lo;
  } else if (fabs_(x) < 3.7252902984e-09) {  // 2^-28
    return 1.0 + x;
  }
  const double t = x * x;
  const double c = x - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
  if (k == 0) return 1.0 - ((x * c) / (c - 2.0) - x);
  const double y = 1.0 - ((lo - (x * c) / (2.0 - c)) - hi);
  return __builtin_ldexp(y, k);
}

double portable_asin(double x) {
  if (is_nan(x)) return x + x;
  if (fabs_(x) > 1) return kNaN;
  if (x == 0) return x;
  return portable_atan2(x, __builtin_sqrt((1.0 - x) * (1.0 + x)));
}

double portable_acos(double x) {
  if (is_nan(x)) return x + x;
  if (fabs_(x) > 1) return kNaN;
  return portable_atan2(__builtin_sqrt((1.0 - x) * (1.0 + x)), x);
}

double portable_tan(double x) {
  if (is_nan(x) || is_inf(x)) return x - x;
  if (fabs_(x) < 7.450580596923828125e-9) return x;
  double hi, lo;
  const int n = reduce(x, hi, lo);
  const double s = kernel_sin(hi, lo), c = kernel_cos(hi, lo);
  return (n & 1) ? -c / s : s / c;
}

}  // namespace

extern "C" {

double sin(double x) { return portable_sin(x); }
double cos(double x) { return portable_cos(x); }
double tan(double x) { return portable_tan(x); }
double asin(double x) { return portable_asin(x); }
double acos(double x) { return portable_acos(x); }
double atan(double x) { return portable_atan(x); }
double atan2(double y, double x) { return portable_atan2(y, x); }
double exp(double x) { return portable_exp(x); }
// Compilers join a sine and a cosine of one value into one call.
void sincos(double x, double* s, double* c) {
  *s = portable_sin(x);
  *c = portable_cos(x);
}

float sinf(float x) { return static_cast<float>(portable_sin(x)); }
float cosf(float x) { return static_cast<float>(portable_cos(x)); }
float tanf(float x) { return static_cast<float>(portable_tan(x)); }
float asinf(float x) { return static_cast<float>(portable_asin(x)); }
float acosf(float x) { return static_cast<float>(portable_acos(x)); }
float atanf(float x) { return static_cast<float>(portable_atan(x)); }
float atan2f(float y, float x) { return static_cast<float>(portable_atan2(y, x)); }
void sincosf(float x, float* s, float* c) {
  *s = static_cast<float>(portable_sin(x));
  *c = static_cast<float>(portable_cos(x));
}

}  // extern "C"
