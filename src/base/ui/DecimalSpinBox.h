#pragma once
#include <QDoubleSpinBox>

namespace tracora {

// A spin box for numbers that takes "0,5" and "0.5" alike, whatever the locale.
class DecimalSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

private:
    QString bare(const QString &text) const;
};

}  // namespace tracora
