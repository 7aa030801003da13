#include "reports/pdf/doc_template.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <cairo-pdf.h>
#include <cairo.h>

#include "core/errors.h"
#include "core/files.h"
#include "reports/image_file.h"
#include "reports/pdf/image_stream.h"
#include "reports/pdf/image_surface.h"
#include "reports/pdf/table_layout.h"
#include "reports/pdf/text_layout.h"
#include "reports/xml_text.h"

namespace reports::pdf {
namespace {

// The closure is the string in render(), which has to outlive the PDF surface because cairo may
// still write while finishing.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Decoded images are drawn through a raster-source pattern rather than as a surface source:
// for a surface source cairo keeps a snapshot that copies all the pixels once the surface
// is released (fifteen megabytes for the dashboard); the pattern hands cairo the same
// pixels whenever it asks, and the PDF's image is the same. The surface must outlive the
// PDF surface, which may ask for it until it is finished. Cairo reads attached JPEG data
// only from a surface source, so a one-pixel stand-in is drawn as one.
cairo_surface_t* lend_pixels(cairo_pattern_t*, void* surface, cairo_surface_t*, const cairo_rectangle_int_t*) {
    // The extra reference is the one return_pixels drops, so ownership stays with the images
    // vector in render().
    return cairo_surface_reference(static_cast<cairo_surface_t*>(surface));
}

void return_pixels(cairo_pattern_t*, void*, cairo_surface_t* surface) { cairo_surface_destroy(surface); }

cairo_pattern_t* pixels_pattern(cairo_surface_t* surface) {
    // The surface goes in as a bare pointer, with no reference taken. The pattern measures in
    // image pixels, so the scale set for an image suits it as well as a plain surface source.
    cairo_pattern_t* pattern = cairo_pattern_create_raster_source(surface, cairo_surface_get_content(surface),
                                                                  cairo_image_surface_get_width(surface),
                                                                  cairo_image_surface_get_height(surface));
    cairo_raster_source_pattern_set_acquire(pattern, lend_pixels, return_pixels);
    return pattern;
}

// Cairo keeps the first error on a context or surface, so one check after a run of drawing calls
// catches a failure in any of them.
void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw core::ValidationError(std::string("The PDF could not be drawn: ") + cairo_status_to_string(status) + ".");
    }
}

}  // namespace

// Walks the story, keeping the position in the frame of the current page.
class Layouter {
public:
    // The images drawn are kept in `images` for as long as the PDF surface lives. Without
    // `streams`, every image is drawn from its decoded pixels.
    Layouter(DocTemplate& doc, cairo_t* cr, const DocTemplate::PageCallback& on_page,
             std::vector<detail::SurfacePtr>& images, detail::ImageStreams* streams)
        : doc_(doc), cr_(cr), text_(detail::text_context(cr)), on_page_(on_page), images_(images), streams_(streams) {
        // y_ is measured down from the top of the page, and so is bottom_: a page 800 points high
        // with a bottom margin of 50 has bottom_ at 750.
        const PageSetup& page = doc.page_;
        left_ = page.left_margin;
        width_ = page.width - page.left_margin - page.right_margin;
        top_ = page.top_margin;
        bottom_ = page.height - page.bottom_margin;
        y_ = top_;
        // Reset here because build() may render the same document a second time.
        doc_.page_number_ = 1;
    }

    void operator()(const Paragraph& paragraph) {
        const ParagraphStyle& style = paragraph.style;
        const detail::LayoutPtr layout = detail::markup_layout(text_.get(), style, paragraph.markup, width_);
        const int lines = detail::line_count(layout.get());
        // Space before is left out at the top of a page.
        if (!empty_) y_ += style.space_before;
        int placed = 0;
        while (placed < lines) {
            // Whole lines that fit: 100 points left at a leading of 12 give 8. The small allowance
            // keeps an exact fit from rounding down to one line fewer.
            int fit = static_cast<int>((bottom_ - y_ + 1e-6) / style.leading);
            if (fit <= 0 && !empty_) {
                new_page();
                continue;
            }
            // At least one line is placed on an empty page even if the frame is too short for it;
            // otherwise the loop would never advance.
            fit = std::clamp(fit, 1, lines - placed);
            cairo_set_source_rgb(cr_, style.text_color.r, style.text_color.g, style.text_color.b);
            detail::draw_lines(cr_, layout.get(), placed, placed + fit, left_, y_, style.leading);
            y_ += fit * style.leading;
            placed += fit;
            empty_ = false;
            if (placed < lines) new_page();
        }
        y_ += style.space_after;
    }

    void operator()(const Spacer& spacer) {
        // Spacers leave empty_ as it is, so after one at the top of a page a PageBreak still adds
        // no page and a paragraph still skips its space before.
        if (y_ + spacer.height > bottom_) {
            new_page();
            return;
        }
        y_ += spacer.height;
    }

    void operator()(const Image& image) {
        const ImageFile file = read_image_file(image.path);
        bool stand_in = true;
        if (file.format == ImageFormat::jpeg) {
            images_.push_back(detail::jpeg_stand_in(file));
        } else {
            std::optional<detail::PngRows> rows;
            if (streams_ != nullptr) rows = detail::png_rows(file.bytes);
            const bool known = image.known && file.bytes == image.known->bytes;
            // A PNG is decoded either to be drawn, when its rows cannot be carried, or just to be
            // checked, when they can but the bytes are not the known ones. In the second case the
            // pixels are freed at the end of this block.
            if (!rows || !known) {
                detail::SurfacePtr decoded = detail::decode_png_surface(file);  // throws when unreadable
                if (!rows) images_.push_back(std::move(decoded));
            }
            if (rows) images_.push_back(streams_->stand_in(std::move(*rows)));
            stand_in = rows.has_value();
        }
        // Each path above adds exactly one surface, so the last entry is this image's.
        cairo_surface_t* surface = images_.back().get();

        // An image taller than the frame is drawn on an empty page as it is, since a new page
        // would offer no more room.
        if (!empty_ && y_ + image.height > bottom_) new_page();
        const double x = left_ + (width_ - image.width) / 2.0;
        cairo_save(cr_);
        cairo_translate(cr_, x, y_);
        cairo_scale(cr_, image.width / cairo_image_surface_get_width(surface),
                    image.height / cairo_image_surface_get_height(surface));
        cairo_pattern_t* pattern = stand_in ? cairo_pattern_create_for_surface(surface) : pixels_pattern(surface);
        cairo_set_source(cr_, pattern);
        // The context holds its own reference to the pattern by now.
        cairo_pattern_destroy(pattern);
        cairo_paint(cr_);
        cairo_restore(cr_);
        y_ += image.height;
        empty_ = false;
    }

    void operator()(const PageBreak&) {
        if (!empty_) new_page();
    }

    // Each turn of the loop gathers the rows that fit on the current page, draws them as one part
    // and goes on from the first row left over.
    void operator()(const Table& table) {
        const detail::TableLayout layout(text_.get(), table);
        const int rows = layout.row_count();
        const int repeat = std::clamp(table.repeat_rows, 0, rows);
        std::vector<int> header;
        double header_height = 0.0;
        for (int r = 0; r < repeat; ++r) {
            header.push_back(r);
            header_height += layout.row_height(r);
        }
        const double x = left_ + (width_ - layout.width()) / 2.0;
        int next = 0;
        while (next < rows) {
            // The first part starts with the header rows themselves; later parts repeat them.
            std::vector<int> part = next == 0 ? std::vector<int>{} : header;
            double height = next == 0 ? 0.0 : header_height;
            // The first part needs the header and one body row, so a header is not left alone at
            // the foot of a page: with one repeated row and five in all, it must reach row index
            // 2. Later parts need one new row.
            const int minimum_end = next == 0 ? std::min(rows, repeat + 1) : next + 1;
            int end = next;
            while (end < rows && y_ + height + layout.row_height(end) <= bottom_ + 1e-6) {
                height += layout.row_height(end);
                part.push_back(end);
                ++end;
            }
            if (end < minimum_end) {
                if (!empty_) {
                    // next is unchanged, so the part is gathered afresh against the full height of
                    // the new page.
                    new_page();
                    continue;
                }
                // Even an empty page is too short, so the minimum is drawn past the frame's bottom
                // to keep the loop moving.
                while (end < minimum_end) {
                    height += layout.row_height(end);
                    part.push_back(end);
                    ++end;
                }
            }
            layout.draw(cr_, part, x, y_);
            y_ += height;
            empty_ = false;
            next = end;
            if (next < rows) new_page();
        }
    }

    void finish() { end_page(); }

private:
    void end_page() {
        // Save and restore keep the callback's changes to the drawing state out of the next page's
        // content.
        cairo_save(cr_);
        Canvas canvas(cr_, text_.get(), doc_.page_.height);
        on_page_(canvas, doc_);
        cairo_restore(cr_);
        cairo_show_page(cr_);
        check(cairo_status(cr_));
    }

    void new_page() {
        end_page();
        // Raised only after end_page(), so the callback sees the number of the page being closed.
        ++doc_.page_number_;
        y_ = top_;
        empty_ = true;
    }

    DocTemplate& doc_;
    cairo_t* cr_;
    detail::ContextPtr text_;
    const DocTemplate::PageCallback& on_page_;
    double left_ = 0.0;
    double width_ = 0.0;
    double top_ = 0.0;
    double bottom_ = 0.0;
    double y_ = 0.0;
    // True until a paragraph line, image or table part is drawn on the page; it stops endless page
    // breaks for content that fits no page.
    bool empty_ = true;
    std::vector<detail::SurfacePtr>& images_;
    detail::ImageStreams* streams_;
};

DocTemplate::DocTemplate(PageSetup page, std::string title, std::string author)
    : page_(page), title_(std::move(title)), author_(std::move(author)) {}

std::string DocTemplate::build(const std::vector<Flowable>& story, const PageCallback& on_page) {
    detail::ImageStreams streams;
    std::string bytes = render(story, on_page, &streams);
    if (streams.empty()) return bytes;
    if (std::optional<std::string> spliced = streams.splice(bytes)) return std::move(*spliced);
    // Cairo laid the PDF out otherwise than expected: the images are drawn from their pixels.
    return render(story, on_page, nullptr);
}

std::string DocTemplate::render(const std::vector<Flowable>& story, const PageCallback& on_page,
                                detail::ImageStreams* streams) {
    std::string bytes;
    std::vector<detail::SurfacePtr> images;  // released only after the PDF surface
    detail::SurfacePtr surface(cairo_pdf_surface_create_for_stream(append_bytes, &bytes, page_.width, page_.height));
    check(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, xml_clean(title_).c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, xml_clean(author_).c_str());
    {
        // The context is released at the end of this block, before the surface is finished.
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        check(cairo_status(cr.get()));
        Layouter layouter(*this, cr.get(), on_page, images, streams);
        for (const Flowable& flowable : story) std::visit(layouter, flowable);
        layouter.finish();
    }
    // Finishing writes out the rest of the PDF, so the bytes are complete only after this call,
    // and the status is checked again for errors raised by it.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return bytes;
}

void DocTemplate::build_file(const std::filesystem::path& path, const std::vector<Flowable>& story,
                             const PageCallback& on_page) {
    core::write_file_atomic(path, build(story, on_page));
}

}  // namespace reports::pdf
