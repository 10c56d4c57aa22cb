/*
 * Moves values between a dialog's variables and its controls, in the one direction that
 * m_bSaveAndValidate fixes for the life of the object. Int is the only step that can fail. It
 * parses the text with ParseDialogInt, checks the range and hands a bad field to Fail, whose false
 * result it passes on to the caller.
 */
#include "dialogkit/DataExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <limits>
#include <utility>

namespace {

// Sets a field's text showing its beginning, as a new text is shown.
void SetEditText(QLineEdit* pEdit, const QString& strText)
{
    pEdit->setText(strText);
    pEdit->setCursorPosition(0);
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

bool ParseDialogInt(const QString& strText, int& nValue)
{
    const QString s = strText.left(31);
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    const qsizetype nStart = i;
    bool bNegative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        bNegative = s[i++] == u'-';
    const qsizetype nDigits = i;
    long long n = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        // Stopping at 2147483648, one past the largest int, keeps a long run of digits from
        // overflowing, yet still lets the smallest int be read exactly.
        n = std::min(n * 10 + (s[i].unicode() - u'0'), kLimit);
        ++i;
    }
    if (i == nDigits)
        return false;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i != s.size())
        return false;
    // The test looks at the first character after the blanks, which may be a sign, so "0" and
    // "000" pass while "-0" and "+0" are refused.
    if (n == 0 && s[nStart] != u'0')
        return false;
    n = bNegative ? -n : n;
    // Only the positive side needs this cut: "2147483648" gives 2147483647, while "-2147483648" is
    // kept as it is.
    nValue = static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
    return true;
}

CDataExchange::CDataExchange(bool bSaveAndValidate, ShowFailure showFailure, QWidget* pDialog)
    : m_bSaveAndValidate(bSaveAndValidate), m_showFailure(std::move(showFailure)), m_pDialog(pDialog)
{
}

bool CDataExchange::Text(QLineEdit* pEdit, QString& strValue)
{
    if (m_bSaveAndValidate)
        strValue = pEdit->text();
    else if (pEdit->text() != strValue)
        SetEditText(pEdit, strValue);
    return true;
}

bool CDataExchange::Int(QLineEdit* pEdit, int& nValue, int nMin, int nMax, const QString& strFailure, int nDigits)
{
    if (!m_bSaveAndValidate) {
        // Zeros fill the number up to nDigits characters, so 5 with nDigits 2 is written as "05".
        const QString strText = QStringLiteral("%1").arg(nValue, nDigits, 10, QLatin1Char('0'));
        if (pEdit->text() != strText)
            SetEditText(pEdit, strText);
        return true;
    }
    // The number is read into a local, so nValue keeps its old value when the field is refused. A
    // saturated number still has to pass the range test.
    int n = 0;
    if (!ParseDialogInt(pEdit->text(), n) || n < nMin || n > nMax)
        return Fail(pEdit, strFailure);
    nValue = n;
    return true;
}

bool CDataExchange::Check(QCheckBox* pCheck, int& nValue)
{
    if (m_bSaveAndValidate) {
        nValue = pCheck->checkState() == Qt::PartiallyChecked ? 2 : (pCheck->checkState() == Qt::Checked ? 1 : 0);
        return true;
    }
    // The caller's variable is corrected too, not just the box, unlike in CBIndex, where an index
    // outside the list stays in the variable.
    if (nValue < 0 || nValue > 2)
        nValue = 0;
    const Qt::CheckState state = nValue == 2 ? Qt::PartiallyChecked : (nValue == 1 ? Qt::Checked : Qt::Unchecked);
    if (pCheck->checkState() != state) {
        // Only the program shows the third state; a click toggles between two.
        pCheck->setTristate(state == Qt::PartiallyChecked);
        pCheck->setCheckState(state);
    }
    return true;
}

bool CDataExchange::Slider(QSlider* pSlider, int& nValue)
{
    // With tracking off, the position follows the handle during a drag while the value lags
    // behind, so the position is what the user sees.
    if (m_bSaveAndValidate)
        nValue = pSlider->sliderPosition();
    else if (pSlider->value() != nValue)
        pSlider->setValue(nValue);
    return true;
}

bool CDataExchange::CBIndex(QComboBox* pCombo, int& nIndex)
{
    if (m_bSaveAndValidate) {
        nIndex = pCombo->currentIndex();
        return true;
    }
    const int n = nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1;
    if (pCombo->currentIndex() != n)
        pCombo->setCurrentIndex(n);
    return true;
}

bool CDataExchange::Fail(QLineEdit* pEdit, const QString& strMessage)
{
    // The message comes first because a modal box would take the focus away from the field again.
    m_showFailure(m_pDialog, strMessage);
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
    return false;
}
