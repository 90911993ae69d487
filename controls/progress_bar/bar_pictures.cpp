/*
 * Decodes the bar's compiled-in picture bytes into shared const Pictures, built once by
 * barPictures.
 */
#include "controls/progress_bar/bar_pictures.h"

#include "progress_bar_picture_data.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace progress_bar {

namespace {

// Taking the array by reference keeps its length N, so all of its bytes are copied for decoding.
template <std::size_t N> graphics::PicturePtr decoded(const std::uint8_t (&png)[N]) {
    return std::make_shared<const graphics::Picture>(
        graphics::Picture::decode(std::vector<std::uint8_t>(std::begin(png), std::end(png))));
}

} // namespace

const BarPictures& barPictures() {
    // Initialised on the first call only, even if calls race; the initialisers follow the member
    // order of BarPictures.
    static const BarPictures pictures{
        decoded(picture_data::bar_back_left),  decoded(picture_data::bar_body),
        decoded(picture_data::bar_back_right), decoded(picture_data::back_right_edge),
        decoded(picture_data::left_edge),      decoded(picture_data::crystal),
    };
    return pictures;
}

} // namespace progress_bar
