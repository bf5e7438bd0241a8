import os
from typing import Any, Callable, Dict, List, Mapping, Optional, Sequence, Tuple, Union

import numpy as np

from . import feeds as feeds
from ._errors import DesignError as DesignError, PhysicsWarning as PhysicsWarning

__version__: str

def design(focal: float, diameter: float, sub_diameter: float, fd: float, unit: str = ...,
           geometry: str = ...) -> Design: ...

class Design:
    unit: str
    geometry: str
    dimensions: Dict[str, float]
    dimension_labels: Dict[str, str]
    @property
    def feed_height(self) -> float: ...
    @property
    def feed_rim_angle_deg(self) -> float: ...
    def sub_profile(self, n: int = ...) -> np.ndarray: ...
    def main_profile(self, n: int = ...) -> np.ndarray: ...
    def go_mapping(self, angles_deg: Sequence[float]) -> Tuple[np.ndarray, np.ndarray]: ...
    def write_package(self, machining: Optional[Sequence[Any]] = ..., sub_table: Optional[Sequence[Any]] = ...,
                      main_table: Optional[Sequence[Any]] = ..., sub_tor: Optional[Sequence[Any]] = ...,
                      main_tor: Optional[Sequence[Any]] = ...) -> None: ...
    def write_cad(self, step: Optional[str] = ..., stl: Optional[str] = ..., thickness: float = ...,
                  with_extension: bool = ..., stl_tolerance: Optional[float] = ...,
                  main_hole_radius: Optional[float] = ..., limits: bool = ...) -> None: ...
    def evaluate(self, frequency_ghz: Optional[float] = ..., feed: Optional[feeds.Feed] = ..., po: bool = ...,
                 po_density: Optional[float] = ..., frequencies: Optional[Sequence[float]] = ...,
                 surface_rms: Union[float, Sequence[float], None] = ..., struts: Optional[Sequence[float]] = ...,
                 alignment: Optional[Mapping[str, float]] = ..., tolerance: Optional[Tuple[str, Sequence[float]]] = ...,
                 main_hole_radius: Optional[float] = ..., po_blockage: bool = ..., threads: int = ...,
                 limits: bool = ..., progress: Optional[Callable[[int, int], None]] = ...,
                 shape: Optional[str] = ..., wide_angle: bool = ...,
                 elevations: Union[Tuple[float, float, float], Sequence[float], np.ndarray, None] = ...,
                 sky: Union[float, Sequence[float], None] = ..., ground: Union[float, Sequence[float], None] = ...,
                 brightness_table: Union[str, os.PathLike, Sequence[Tuple[float, float]], None] = ...,
                 ohmic_loss: Union[float, Sequence[float], None] = ...,
                 receiver_temperature: Optional[float] = ..., monte_carlo: Optional[int] = ...,
                 tolerance_sigmas: Optional[Sequence[float]] = ..., seed: Optional[int] = ...) -> Result: ...

class WideAngle:
    angle_deg: np.ndarray
    co_e_dbi: np.ndarray
    co_h_dbi: np.ndarray
    cross_45_dbi: np.ndarray
    first_null_deg: float
    main_beam_fraction: float
    forward_fraction: float
    rear_fraction: float
    fraction_sum: float
    power_ratio: float

class Noise:
    elevation_deg: np.ndarray
    sky_k: np.ndarray
    ground_k: np.ndarray
    antenna_k: np.ndarray
    system_k: Optional[np.ndarray]
    g_over_t_db_k: Optional[np.ndarray]
    gain_dbi: float
    azimuths: int
    ohmic_loss_db: float
    physical_temperature_k: float
    receiver_temperature_k: Optional[float]

class MonteCarlo:
    draws: Dict[str, np.ndarray]
    sensitivities: List[Dict[str, Any]]
    seed: int
    design_gain_dbi: float
    surface_loss_db: float
    mean_loss_db: float
    loss_standard_error_db: float
    mean_gain_dbi: float
    gain_standard_deviation_db: float
    confidence: np.ndarray
    gain_at_confidence_dbi: np.ndarray
    squint_mean_deg: float
    squint_rms_deg: float
    squint_95_deg: float
    rss_mean_loss_db: float
    rss_loss_spread_db: float
    rss_squint_rms_deg: float
    rss_gain_at_confidence_dbi: np.ndarray

class Result:
    warnings: List[Tuple[str, str]]
    wide_angle: Optional[WideAngle]
    noise: Optional[Noise]
    monte_carlo: Optional[MonteCarlo]
    @property
    def figures(self) -> Dict[str, Any]: ...
    @property
    def curves(self) -> Dict[str, np.ndarray]: ...
    @property
    def budget(self) -> Optional[Dict[str, Any]]: ...
    def to_json(self) -> str: ...
    def __getattr__(self, name: str) -> Any: ...

def trade_study(focal: float, diameter: float, sub_diameters: Sequence[float], fd_entries: Sequence[float],
                unit: str = ..., frequency_ghz: Optional[float] = ..., feed_level: float = ...,
                geometry: str = ...) -> Any: ...
