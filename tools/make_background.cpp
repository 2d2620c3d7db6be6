// Draws the grey concrete floor that the calculation windows show behind
// their panels and writes it as a baseline JPEG:
//
//     make_background <output.jpg>
//
// The picture is generated, not photographed, so it can be remade at will.
// Only raw std::mt19937 output and plain arithmetic are used (the standard
// distributions differ between standard libraries), so every build draws
// the same pixels.
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Tuned so that the file lands near 40 KB with this picture's grain.
constexpr int kJpegQuality = 90;

class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine_()) / 4294967296.0; }
    // Uniform in [-1, 1).
    double Signed() { return 2.0 * Unit() - 1.0; }
    // Triangular in (-1, 1): grain with fewer extreme pixels than uniform noise.
    double Triangular() { return 0.5 * (Signed() + Signed()); }

  private:
    std::mt19937 engine_;
};

// Smooth random field: random values on a square lattice of the given cell
// size, blended with a smoothstep so that no lattice lines show.
class ValueNoise {
  public:
    ValueNoise(Random& random, double cell) : cell_(cell) {
        columns_ = static_cast<int>(kWidth / cell) + 2;
        rows_ = static_cast<int>(kHeight / cell) + 2;
        values_.resize(static_cast<std::size_t>(columns_ * rows_));
        for (double& v : values_) v = random.Signed();
    }

    // Roughly in [-1, 1].
    double At(int x, int y) const {
        const double fx = x / cell_;
        const double fy = y / cell_;
        const int ix = static_cast<int>(fx);
        const int iy = static_cast<int>(fy);
        const double tx = Smooth(fx - ix);
        const double ty = Smooth(fy - iy);
        const double top = Mix(Value(ix, iy), Value(ix + 1, iy), tx);
        const double bottom = Mix(Value(ix, iy + 1), Value(ix + 1, iy + 1), tx);
        return Mix(top, bottom, ty);
    }

  private:
    static double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
    static double Mix(double a, double b, double t) { return a + (b - a) * t; }
    double Value(int ix, int iy) const {
        return values_[static_cast<std::size_t>(iy * columns_ + ix)];
    }

    double cell_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<double> values_;
};

// Luminance offsets and colour tint per pixel, before the final clamp.
struct Layers {
    std::vector<double> shade = std::vector<double>(kWidth * kHeight, 0.0);
    std::vector<double> warmth = std::vector<double>(kWidth * kHeight, 0.0);

    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * kWidth + x); }
};

void AddMottling(Random& random, Layers& layers) {
    // Broad patches from trowelling and curing, then smaller blotches.
    const ValueNoise broad(random, 170.0);
    const ValueNoise patches(random, 64.0);
    const ValueNoise blotches(random, 18.0);
    const ValueNoise tint(random, 220.0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = Layers::Index(x, y);
            layers.shade[i] +=
                7.0 * broad.At(x, y) + 4.5 * patches.At(x, y) + 2.0 * blotches.At(x, y);
            layers.warmth[i] += tint.At(x, y);
        }
    }
}

void AddGrain(Random& random, Layers& layers) {
    for (double& s : layers.shade) s += 6.0 * random.Triangular();
    // Sand grains: isolated pixels a little lighter or darker than the paste.
    const int specks = kWidth * kHeight / 250;
    for (int n = 0; n < specks; ++n) {
        const int x = static_cast<int>(random.Unit() * kWidth);
        const int y = static_cast<int>(random.Unit() * kHeight);
        layers.shade[Layers::Index(x, y)] += 9.0 * random.Signed();
    }
}

void AddPores(Random& random, Layers& layers) {
    // A few tiny air voids with soft edges.
    constexpr int kPores = 70;
    for (int n = 0; n < kPores; ++n) {
        const double cx = random.Unit() * kWidth;
        const double cy = random.Unit() * kHeight;
        const double radius = 0.6 + 1.4 * random.Unit() * random.Unit();
        const double depth = 25.0 + 25.0 * random.Unit();
        const int x0 = std::max(0, static_cast<int>(cx - radius - 1.0));
        const int x1 = std::min(kWidth - 1, static_cast<int>(cx + radius + 1.0));
        const int y0 = std::max(0, static_cast<int>(cy - radius - 1.0));
        const int y1 = std::min(kHeight - 1, static_cast<int>(cy + radius + 1.0));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx = x + 0.5 - cx;
                const double dy = y + 0.5 - cy;
                const double cover =
                    std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
                layers.shade[Layers::Index(x, y)] -= depth * cover;
            }
        }
    }
}

int ToByte(double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }

QImage Compose(const Layers& layers) {
    // A light, slightly warm cement grey: lighter than the panels' mid grey
    // so that they stand out against it.
    constexpr double kRed = 166.0;
    constexpr double kGreen = 163.0;
    constexpr double kBlue = 157.0;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = Layers::Index(x, y);
            const double s = layers.shade[i];
            const double w = 2.0 * layers.warmth[i];
            line[x] = qRgb(ToByte(kRed + s + w), ToByte(kGreen + s), ToByte(kBlue + s - w));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.jpg>\n", argc > 0 ? argv[0] : "make_background");
        return 2;
    }

    Random random(20240611u);
    Layers layers;
    AddMottling(random, layers);
    AddGrain(random, layers);
    AddPores(random, layers);
    const QImage image = Compose(layers);

    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(image)) {
        std::fprintf(stderr, "make_background: cannot write %s: %s\n", argv[1],
                     writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
