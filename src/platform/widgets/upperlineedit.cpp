#include "platform/widgets/upperlineedit.h"

#include "platform/text/windows1252.h"

#include <QValidator>

namespace ravero {

namespace {
// The line edit runs every change through its validator before it reports
// the new text, so the upper case is in place for every listener.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QString up = windows1252Upper(input);
        if (up != input) {
            // only NULs change the length: the cursor keeps its place
            pos = int(windows1252Upper(input.left(pos)).size());
            input = up;
        }
        return Acceptable;
    }
};
} // namespace

UpperLineEdit::UpperLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new UpperCaseValidator(this));
}

} // namespace ravero
