/// Reading and writing single entities for the tests of the entity kinds.
#pragma once

#include "bldmodel/cadkit/entity.h"
#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/reader.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cadkit_test {

using Group = std::pair<int, std::string>;

/// Groups as file text, LF-ended.
inline std::string text(std::initializer_list<Group> list) {
    std::string out;
    for (const auto& [code, value] : list)
        out += std::to_string(code) + "\n" + value + "\n";
    return out;
}

/// How reading one entity ended.
enum class EntityRead { Read, Skipped, Ended };

/// The first entity of `groups`, read by its kind; the groups should end with another group 0.
struct ReadOne {
    explicit ReadOne(std::string groups) : bytes(std::move(groups)), in(bytes, result.warnings) {
        in.next();
        cadkit::ReadContext context{in, drawing, result, {}};
        outcome = cadkit::readEntity(context, entity) ? EntityRead::Read
                  : in.atEnd()                        ? EntityRead::Ended
                                                      : EntityRead::Skipped;
    }
    std::string bytes;
    cadkit::ReadResult result;
    cadkit::Drawing drawing;
    cadkit::GroupReader in;
    cadkit::Entity entity;
    EntityRead outcome = EntityRead::Ended;
};

/// The lines an entity is written as, without line ends.
inline std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        out.push_back(bytes.substr(at, end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return out;
}

inline std::vector<std::string> written(const cadkit::Entity& entity) {
    cadkit::GroupWriter out;
    cadkit::writeEntity(out, entity);
    return lines(out.bytes());
}

/// The value lines written under `code` (as the code line reads, e.g. " 41"), in order.
inline std::vector<std::string> valuesOf(const std::vector<std::string>& lines, const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == code)
            out.push_back(lines[i + 1]);
    return out;
}

/// The layer of the SEQEND that ends the written lines, or nothing when they do not end with one.
inline std::optional<std::string> sequenceEndLayer(const std::vector<std::string>& lines) {
    const std::size_t n = lines.size();
    if (n < 4 || lines[n - 4] != "  0" || lines[n - 3] != "SEQEND" || lines[n - 2] != "  8")
        return std::nullopt;
    return lines[n - 1];
}

}  // namespace cadkit_test
