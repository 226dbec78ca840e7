#include "practice/teacher/QuizExport.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>


namespace practice {

namespace {

bool isNumericalAnswer(const Task &task)
{
    // A negative answer stays a short answer: Moodle's numerical reader
    // does not take the minus sign «−» that the trainer accepts.
    static const QRegularExpression integer(QStringLiteral("^[0-9]{1,%1}$").arg(maxNumericalDigits));
    return task.answerBase == 10 && integer.match(task.answer).hasMatch();
}

bool hasLetters(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

QString questionHtml(const QString &text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
        + QStringLiteral("</p>");
}

// In a short answer "*" is a wildcard; a literal one is written "\*".
QString shortAnswerText(const QString &answer)
{
    QString text = answer;
    return text.replace(QLatin1Char('*'), QStringLiteral("\\*"));
}

// Moodle's XML reader drops a text chunk of blanks only and splits text at
// some entities, losing blanks; CDATA keeps every character.
void writeCdata(QXmlStreamWriter &xml, const QString &text)
{
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeCDATA(text);
    xml.writeEndElement();
}

void writeText(QXmlStreamWriter &xml, const QString &element, const QString &text, const QString &format = {})
{
    xml.writeStartElement(element);
    if (!format.isEmpty())
        xml.writeAttribute(QStringLiteral("format"), format);
    writeCdata(xml, text);
    xml.writeEndElement();
}

// The forms Moodle should accept, each once as Moodle compares them, and no
// more than the bound.
QStringList quizForms(const QStringList &accepted, bool caseSensitive)
{
    QStringList forms;
    QStringList compared;
    for (const QString &form : accepted) {
        const QString key = caseSensitive ? form : form.toLower();
        if (form.trimmed().isEmpty() || compared.contains(key))
            continue;
        compared.append(key);
        forms.append(form);
        if (forms.size() == maxShortAnswerForms)
            break;
    }
    return forms;
}

} // namespace

QString moodleCategoryName(const QString &text)
{
    // Moodle splits a category path at "/" and reads "//" as a slash in a name.
    QString name = text;
    return name.replace(QLatin1Char('/'), QStringLiteral("//"));
}

QString setCategory(const VariantSettings &settings)
{
    if (!settings.title.trimmed().isEmpty())
        return moodleCategoryName(settings.title.trimmed());
    QStringList kinds;
    for (const KindChoice &choice : settings.kinds)
        kinds.append(choice.kind + QLatin1Char(':') + choice.level);
    return QStringLiteral("Варианты, серия %1, %2").arg(settings.seed).arg(kinds.join(QStringLiteral(" ")));
}

QuizQuestion quizQuestion(const Task &task, const QString &category, const QString &name, const Working &working)
{
    QuizQuestion question;
    question.category = category;
    question.name = name;
    question.text = task.text;
    question.numerical = isNumericalAnswer(task);
    // Case matters only when the marking tells the two cases apart.
    question.caseSensitive = hasLetters(task.answer) && !isRightAnswer(task, task.answer.toLower());
    question.answers = question.numerical ? QStringList{task.answer}
                                          : quizForms(acceptedAnswers(task), question.caseSensitive);
    if (question.answers.isEmpty())
        question.answers = QStringList{task.answer};
    // A working that failed: the answer alone still marks the question.
    if (!working.failed)
        question.feedback = working.html;
    return question;
}

QuizQuestion quizQuestion(const Task &task, const QString &category, const QString &name, bool withWorking)
{
    return quizQuestion(task, category, name, withWorking ? renderWorking(task) : Working());
}

QList<QuizQuestion> quizQuestions(const VariantSet &set, const SetWorkings *workings)
{
    QList<QuizQuestion> questions;
    const QString top = setCategory(set.settings);
    const SetWorkings none;
    const SetWorkings &kept = workings ? *workings : none;
    for (int v = 0; v < set.variants.size(); ++v) {
        const Variant &variant = set.variants.at(v);
        const QString category = top + QStringLiteral("/Вариант %1").arg(variant.number, 3, 10, QLatin1Char('0'));
        for (int t = 0; t < variant.tasks.size(); ++t)
            questions.append(quizQuestion(variant.tasks.at(t), category,
                                          QStringLiteral("Вариант %1, задание %2").arg(variant.number).arg(t + 1),
                                          set.settings.withWorking ? kept.at(set, v, t) : Working()));
    }
    return questions;
}

QByteArray moodleXml(const QList<QuizQuestion> &questions)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("quiz"));
    QString category;
    for (const QuizQuestion &question : questions) {
        if (question.category != category) {
            category = question.category;
            xml.writeStartElement(QStringLiteral("question"));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
            writeText(xml, QStringLiteral("category"), QStringLiteral("$course$/top/") + category);
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("question"));
        xml.writeAttribute(QStringLiteral("type"),
                           question.numerical ? QStringLiteral("numerical") : QStringLiteral("shortanswer"));
        writeText(xml, QStringLiteral("name"), question.name);
        writeText(xml, QStringLiteral("questiontext"), questionHtml(question.text), QStringLiteral("html"));
        writeText(xml, QStringLiteral("generalfeedback"), question.feedback, QStringLiteral("html"));
        xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("penalty"), QStringLiteral("0.3333333"));
        xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        if (!question.numerical)
            xml.writeTextElement(QStringLiteral("usecase"), question.caseSensitive ? QStringLiteral("1") : QStringLiteral("0"));
        for (const QString &answer : question.answers) {
            xml.writeStartElement(QStringLiteral("answer"));
            xml.writeAttribute(QStringLiteral("fraction"), QStringLiteral("100"));
            xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            writeCdata(xml, question.numerical ? answer : shortAnswerText(answer));
            writeText(xml, QStringLiteral("feedback"), QString(), QStringLiteral("html"));
            if (question.numerical)
                xml.writeTextElement(QStringLiteral("tolerance"), QStringLiteral("0"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray moodleXml(const VariantSet &set)
{
    return moodleXml(quizQuestions(set));
}

QString giftEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': case '~': case '=': case '#': case '{': case '}': case ':':
            result += QLatin1Char('\\');
            result += c;
            break;
        case '\n':
            // A blank line would end the question.
            result += QStringLiteral("\\n");
            break;
        case '\r':
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString giftShortAnswer(const QString &answer)
{
    // An answer that starts with "%…%" would be read as its weight.
    const QString weight = answer.startsWith(QLatin1Char('%')) ? QStringLiteral("%100%") : QString();
    return weight + giftEscaped(shortAnswerText(answer));
}

QByteArray gift(const QList<QuizQuestion> &questions)
{
    QString out;
    QString category;
    for (const QuizQuestion &question : questions) {
        if (question.category != category) {
            category = question.category;
            out += QStringLiteral("$CATEGORY: $course$/top/") + category + QStringLiteral("\n\n");
        }
        out += QStringLiteral("::") + giftEscaped(question.name) + QStringLiteral("::[html]")
            + giftEscaped(questionHtml(question.text)) + QStringLiteral(" {");
        if (question.numerical) {
            out += QStringLiteral("#") + giftEscaped(question.answers.constFirst());
        } else {
            for (const QString &answer : question.answers)
                out += QStringLiteral("=") + giftShortAnswer(answer) + QLatin1Char(' ');
        }
        if (!question.feedback.isEmpty())
            out += QStringLiteral("####") + giftEscaped(question.feedback);
        out += QStringLiteral("}\n\n");
    }
    return out.toUtf8();
}

QByteArray gift(const VariantSet &set)
{
    return gift(quizQuestions(set));
}

} // namespace practice
