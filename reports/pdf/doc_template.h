// Lays a story of flowables into the frame inside the page margins, page after page, on
// the cairo PDF surface, and draws page decorations through a callback.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/pdf/canvas.h"
#include "reports/pdf/flowables.h"

namespace reports::pdf {

namespace detail {
class ImageStreams;
}

struct PageSetup {
    double width = 0.0;  // points
    double height = 0.0;
    double left_margin = 0.0;
    double right_margin = 0.0;
    double top_margin = 0.0;
    double bottom_margin = 0.0;
};

// A4, 210 x 297 mm.
inline constexpr double A4_SHORT_SIDE = 595.28;
inline constexpr double A4_LONG_SIDE = 841.89;

class DocTemplate {
public:
    // Called once for every page, the first included, after its content is laid out.
    using PageCallback = std::function<void(Canvas&, const DocTemplate&)>;

    DocTemplate(PageSetup page, std::string title, std::string author);

    // Lays out the story and returns the PDF's bytes. Throws on a missing or unreadable
    // image, malformed markup or a drawing failure; nothing is written then.
    [[nodiscard]] std::string build(const std::vector<Flowable>& story, const PageCallback& on_page);
    // build(), then the bytes written through a temporary file renamed over path.
    void build_file(const std::filesystem::path& path, const std::vector<Flowable>& story, const PageCallback& on_page);

    [[nodiscard]] const PageSetup& page() const { return page_; }
    // The number of the page being decorated, from 1.
    [[nodiscard]] int page_number() const { return page_number_; }

private:
    friend class Layouter;

    // The PDF's bytes; PNG images go in as their rows through `streams`, when given.
    [[nodiscard]] std::string render(const std::vector<Flowable>& story, const PageCallback& on_page,
                                     detail::ImageStreams* streams);

    PageSetup page_;
    std::string title_;
    std::string author_;
    int page_number_ = 0;
};

}  // namespace reports::pdf
