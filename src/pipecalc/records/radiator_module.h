/// The records of the room heating module that a pipe-net calculation reads: the module binds record classes that
/// derive from these to its sizing table and to its project table, and hands the two recordsets to the calculation.
#pragma once

#include "pipecalc/records/radiator_design.h"

namespace pipecalc {

/// The radiator sizing of the rooms.
class HkZqBaseAuslegung_t_ {
public:
    virtual ~HkZqBaseAuslegung_t_() = default;
    virtual std::optional<RcRadiatorDesign> find(const corelib::ZqRaumNrTeile_t_& room,
                                                 const corelib::ZqFixedString_t_<3>& radiator) const = 0;
};

/// The project settings of the module.
class HkZqBaseProject_t_ {
public:
    virtual ~HkZqBaseProject_t_() = default;
    /// The surcharge on the design heat, %.
    virtual float surcharge() const = 0;
};

/// The design source of a run over the two records; either may be missing. Without the sizing record no consumer
/// finds its design, without the project record the surcharge is 0.
class RcRadiatorModuleSource : public RcRadiatorDesignSource {
public:
    RcRadiatorModuleSource(const HkZqBaseAuslegung_t_* sizing, const HkZqBaseProject_t_* project)
        : sizing_(sizing), project_(project) {}
    std::optional<RcRadiatorDesign> find(const corelib::ZqRaumNrTeile_t_& room,
                                         const corelib::ZqFixedString_t_<3>& radiator) const override {
        return sizing_ ? sizing_->find(room, radiator) : std::nullopt;
    }
    float surcharge() const override { return project_ ? project_->surcharge() : 0.0F; }

private:
    const HkZqBaseAuslegung_t_* sizing_;
    const HkZqBaseProject_t_* project_;
};

}  // namespace pipecalc
