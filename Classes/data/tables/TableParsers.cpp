#include "data/tables/TableParsers.h"

#include <charconv>

void AchievementXmlParser::rowRead(const AchievementTemplate& row) {
    // Only rows with a position are read, so the type lies inside the table.
    store().achievementLevelMax[static_cast<size_t>(row.achievementtype)] = row.achievementlv;
}

void AgreementXmlParser::startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) {
    // An element without text leaves its field empty, not holding the text of the one before.
    text_.clear();
    if (name == AgreementTemplate::kTable.listElement) {
        readListElement(attributes);
        record_.number = tables::readInt(ver());
    }
}

void AgreementXmlParser::textHandler(std::string_view text) {
    text_.assign(text);
}

void AgreementXmlParser::endElement(std::string_view name) {
    // "privacy1" to "privacy20" and "use1" to "use20"; other names change no text.
    const auto fill = [&](std::string_view prefix, std::array<std::string, AgreementTemplate::kTexts>& texts) {
        if (!name.starts_with(prefix)) {
            return;
        }
        const std::string_view digits = name.substr(prefix.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size() && digits.front() != '0' &&
            number >= 1 && number <= AgreementTemplate::kTexts) {
            texts[static_cast<size_t>(number - 1)] = text_;
        }
    };
    fill("privacy", record_.privacy);
    fill("use", record_.use);
    store_.block<AgreementTemplate>().put(0, std::make_unique<AgreementTemplate>(record_));
}

void ProhibitXmlParser::startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) {
    if (name == kTable.listElement) {
        readListElement(attributes);
    } else if (name == kTable.rowElement && !versionOnly()) {
        store_.prohibitWords.push_back(valueForKeyString("bad", attributes));
    }
}
