// Checks screenshots: each file is a PNG of the expected size that is not one flat colour.
// usage: png_check WIDTH HEIGHT FILE...
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>

// Loads each named PNG through cairo, compares its size with the wanted one and looks for a pixel
// that differs from the first. Each file gets one line on stdout, and a bad file does not stop the
// rest from being checked. The exit status is 0 when all pass, 1 when some file fails and 2 for
// too few arguments.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: png_check WIDTH HEIGHT FILE...\n";
        return 2;
    }
    const int wantW = std::atoi(argv[1]), wantH = std::atoi(argv[2]);
    int bad = 0;
    for (int i = 3; i < argc; ++i) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(argv[i]);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::cout << argv[i] << ": not a readable PNG\n";
            ++bad;
            cairo_surface_destroy(s);
            continue;
        }
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        bool varied = false;
        const auto first = *reinterpret_cast<const std::uint32_t*>(data);
        // Rows are stride bytes apart, which may exceed w * 4. Both loops end at the first
        // differing pixel.
        for (int y = 0; y < h && !varied; ++y)
            for (int x = 0; x < w && !varied; ++x)
                varied = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) != first;
        if (w != wantW || h != wantH) {
            std::cout << argv[i] << ": " << w << "x" << h << ", expected " << wantW << "x" << wantH << "\n";
            ++bad;
        } else if (!varied) {
            std::cout << argv[i] << ": one flat colour\n";
            ++bad;
        } else {
            std::cout << argv[i] << ": ok\n";
        }
        cairo_surface_destroy(s);
    }
    // The count itself is not returned: an exit status keeps only 8 bits on POSIX, so 256 bad
    // files would read as success.
    return bad == 0 ? 0 : 1;
}
