#!/usr/bin/env python3
"""Writes the water states of fluids.txt: liquid water at 3 bar every 10 K from 0 to 110 °C.

Density and specific heat capacity follow IAPWS-IF97 region 1, the dynamic viscosity the IAPWS 2008
formulation (without the critical enhancement, which is 1 far from the critical point). Both are checked
against the verification values of their releases at 300 K before anything is written; the terms of
region 1 that matter only near the saturation line at high temperatures play no part below 110 °C.

    python3 water_states.py > states.txt   # then paste the STATE lines into fluids.txt
"""
import math

R = 0.461526  # kJ/(kg·K)
P_STAR = 16.53  # MPa
T_STAR = 1386.0  # K

# I, J, n of the region 1 Gibbs free energy.
REGION1 = [
    (0, -2, 0.14632971213167), (0, -1, -0.84548187169114), (0, 0, -0.37563603672040e1),
    (0, 1, 0.33855169168385e1), (0, 2, -0.95791963387872), (0, 3, 0.15772038513228),
    (0, 4, -0.16616417199501e-1), (0, 5, 0.81214629983568e-3), (1, -9, 0.28319080123804e-3),
    (1, -7, -0.60706301565874e-3), (1, -1, -0.18990068218419e-1), (1, 0, -0.32529748770505e-1),
    (1, 1, -0.21841717175414e-1), (1, 3, -0.52838357969930e-4), (2, -3, -0.47184321073267e-3),
    (2, 0, -0.30001780793026e-3), (2, 1, 0.47661393906987e-4), (2, 3, -0.44141845330846e-5),
    (2, 17, -0.72694996297594e-15), (3, -4, -0.31679644845054e-4), (3, 0, -0.28270797985312e-5),
    (3, 6, -0.85205128120103e-9), (4, -5, -0.22425281908000e-5), (4, -2, -0.65171222895601e-6),
    (4, 10, -0.14341729937924e-12), (5, -8, -0.40516996860117e-6), (8, -11, -0.12734301741641e-8),
    (8, -6, -0.17424871230634e-9), (21, -29, -0.68762131295531e-18), (23, -31, 0.14478307828521e-19),
    (29, -38, 0.26335781662795e-22), (30, -39, -0.11947622640071e-22), (31, -40, 0.18228094581404e-20),
    (32, -41, -0.93537087292458e-25),
]


def region1(t_kelvin, p_mpa):
    """Density in kg/m³ and cp in J/(kg·K)."""
    pi = p_mpa / P_STAR
    tau = T_STAR / t_kelvin
    gamma_pi = sum(-n * i * (7.1 - pi) ** (i - 1) * (tau - 1.222) ** j for i, j, n in REGION1)
    gamma_tautau = sum(n * (7.1 - pi) ** i * j * (j - 1) * (tau - 1.222) ** (j - 2) for i, j, n in REGION1)
    v = R * t_kelvin / p_mpa * pi * gamma_pi / 1000.0  # m³/kg
    cp = -R * tau * tau * gamma_tautau * 1000.0
    return 1.0 / v, cp


H0 = [1.67752, 2.20462, 0.6366564, -0.241605]
H1 = [
    [5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0.0, 0.0],
    [8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0.0, 0.0, 0.0],
    [-1.08374, 1.88797, -7.72479e-1, 0.0, 0.0, 0.0, 0.0],
    [-2.89555e-1, 1.26613, -4.89837e-1, 0.0, 6.98452e-2, 0.0, -4.35673e-3],
    [0.0, 0.0, -2.57040e-1, 0.0, 0.0, 8.72102e-3, 0.0],
    [0.0, 1.20573e-1, 0.0, 0.0, 0.0, 0.0, -5.93264e-4],
]


def viscosity(t_kelvin, rho):
    """Dynamic viscosity in Pa·s."""
    t = t_kelvin / 647.096
    r = rho / 322.0
    mu0 = 100.0 * math.sqrt(t) / sum(h / t ** i for i, h in enumerate(H0))
    mu1 = math.exp(r * sum(H1[i][j] * (1.0 / t - 1.0) ** i * (r - 1.0) ** j for i in range(6) for j in range(7)))
    return mu0 * mu1 * 1e-6


def check():
    rho, cp = region1(300.0, 3.0)
    assert abs(1.0 / rho - 0.100215168e-2) < 1e-11, rho
    assert abs(cp - 4173.01218) < 1e-4, cp
    rho, cp = region1(300.0, 80.0)
    assert abs(1.0 / rho - 0.971180894e-3) < 1e-12, rho
    assert abs(cp - 4010.08987) < 1e-4, cp
    assert abs(viscosity(298.15, 998.0) - 889.735100e-6) < 1e-12
    assert abs(viscosity(373.15, 1000.0) - 307.883622e-6) < 1e-12


def main():
    check()
    for celsius in range(0, 111, 10):
        t = celsius + 273.15
        rho, cp = region1(t, 0.3)
        print(f"STATE;H2O;{celsius};{rho:.2f};{viscosity(t, rho):.5e};{cp:.1f}")


if __name__ == "__main__":
    main()
