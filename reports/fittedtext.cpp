#include "reports/fittedtext.h"

#include "print/canvas.h"
#include "print/textmetrics.h"
#include "print/units.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace duebell {

namespace {

// Below this no text is drawn, but one that fits no other way.
constexpr int SmallestLegiblePoints = 6;

// Device pixels, the unit the text is measured in, from the canvas's measurement, and back.
double Pixels(const TPqCanvas& canvas, double length) {
    return ConvertValue(canvas.DefaultMeasurement, pqInches, length) * LogicalPixelsPerInch;
}
double FromPixels(const TPqCanvas& canvas, double pixels) {
    return ConvertValue(pqInches, canvas.DefaultMeasurement,
                        pixels / static_cast<double>(LogicalPixelsPerInch));
}

// A word wider than the line, broken between its letters.
void BreakWord(const TPqTextMetrics& metrics, const QString& word, double width,
               std::vector<QString>& lines) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    QString line;
    qsizetype from = 0;
    for (qsizetype to = letters.toNextBoundary(); to > from; to = letters.toNextBoundary()) {
        const QString letter = word.mid(from, to - from);
        if (!line.isEmpty() && metrics.TextWidth(line + letter) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += letter;
        from = to;
    }
    lines.push_back(line);
}

// The text's lines in the metrics' font, broken between words; with breakWords a word wider
// than the line between its letters too. Empty when a line stays wider than the width.
std::vector<QString> BreakText(const TPqTextMetrics& metrics, const std::string& text, double width,
                               bool breakWords) {
    std::vector<QString> lines;
    const QString whole = QString::fromStdString(text);
    const std::vector<TPqTextLine> broken =
        BreakTextLines(metrics, whole, static_cast<int>(std::floor(width)), true, false);
    for (const TPqTextLine& line : broken) {
        const QString piece = line.Runs.empty() ? QString() : line.Runs.front().Text;
        if (line.Width <= width)
            lines.push_back(broken.size() == 1 ? whole : piece);
        else if (breakWords)
            BreakWord(metrics, piece, width, lines);
        else
            return {};
    }
    return lines;
}

struct Attempt {
    int points;
    bool breakWords;
};

// The sizes to try, best first: the canvas font's down to the smallest legible with whole
// words, the same with long words broken, then smaller.
std::vector<Attempt> Attempts(int size) {
    std::vector<Attempt> attempts;
    const int legible = std::min(size, SmallestLegiblePoints);
    for (const bool breakWords : {false, true})
        for (int points = size; points >= std::max(legible, 1); --points)
            attempts.push_back({points, breakWords});
    for (int points = legible - 1; points >= 1; --points)
        attempts.push_back({points, true});
    return attempts;
}

} // namespace

void FittedFieldsOut(TPqCanvas& canvas, double top, double height, double lead, double pitch,
                     TFittedPitch spacing, const std::vector<TFittedField>& fields) {
    TPqFont& font = canvas.Font();
    const int size = font.Size();
    const TFontStyles style = font.Style();
    const std::vector<Attempt> attempts = Attempts(size);
    for (std::size_t a = 0; a < attempts.size(); ++a) {
        font.SetSize(attempts[a].points);
        const TPqTextMetrics metrics(font);
        const double line = FromPixels(canvas, metrics.Height());
        const TFontStyles captionStyle = style | fsBold;
        font.SetStyle(captionStyle);
        const TPqTextMetrics captionMetrics(font);
        font.SetStyle(style);
        std::vector<std::vector<QString>> lines;
        std::vector<double> extents;
        double content = 0;
        bool fits = true;
        for (const TFittedField& field : fields) {
            lines.push_back(BreakText(metrics, field.text, Pixels(canvas, field.width),
                                      attempts[a].breakWords));
            // A caption ends before its text begins.
            fits = fits && !lines.back().empty() &&
                   (field.caption.empty() ||
                    captionMetrics.TextWidth(QString::fromStdString(field.caption)) <=
                        Pixels(canvas, field.x - field.captionX));
            extents.push_back(static_cast<double>(lines.back().size()) * line);
            content += extents.back();
        }
        fits = fits && content <= height + 1e-9;
        if (!fits && a + 1 < attempts.size())
            continue;
        // The gaps the layout would have, closed up alike where the place is short of them.
        std::vector<double> gaps{lead};
        for (std::size_t i = 1; i < fields.size(); ++i)
            gaps.push_back(std::max(
                0.0, pitch - (spacing == TFittedPitch::FromTop ? extents[i - 1] : line)));
        double wanted = 0;
        for (const double gap : gaps)
            wanted += gap;
        const double slack = std::max(0.0, height - content);
        const double share = wanted > 0 ? std::min(1.0, slack / wanted) : 0;
        double y = top;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            y += gaps[i] * share;
            for (std::size_t j = 0; j < lines[i].size(); ++j)
                canvas.TextOut(fields[i].x, y + static_cast<double>(j) * line,
                               lines[i][j].toStdString());
            if (!fields[i].caption.empty()) {
                font.SetStyle(captionStyle);
                canvas.TextOut(fields[i].captionX, y, fields[i].caption);
                font.SetStyle(style);
            }
            y += extents[i];
        }
        break;
    }
    font.SetSize(size);
}

void FittedTextOut(TPqCanvas& canvas, double x, double y, double width, double height,
                   const std::string& text) {
    FittedFieldsOut(canvas, y, height, 0, 0, TFittedPitch::FromTop, {{x, width, text, "", 0}});
}

} // namespace duebell
